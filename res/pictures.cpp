/*
 * Hands out fixed path strings, not loaded images; the ":/" prefix makes Qt read them from its
 * resource system, not disk.
 */
#include "res/pictures.h"

namespace vantrel::pictures {

QString WindowIcon() { return QStringLiteral(":/vantrel/vantrel.ico"); }
QString Logo() { return QStringLiteral(":/vantrel/logo.jpg"); }
QString Banner() { return QStringLiteral(":/vantrel/banner.jpg"); }
QString Hand() { return QStringLiteral(":/vantrel/hand.ico"); }

}  // namespace vantrel::pictures
