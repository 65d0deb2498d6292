#pragma once
// Where the window's pictures live among the program's resources.

#include <QString>

namespace vantrel::pictures {

QString WindowIcon();  // 32 x 32, 256 colours; also the program file's icon
QString Logo();        // 70 x 84
QString Banner();      // 340 x 44
QString Hand();        // the pointer over the banner: 32 x 32 and 16 x 16

}  // namespace vantrel::pictures
