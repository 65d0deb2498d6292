#pragma once
// What a screen reader gets from the window. Qt's own accessible interfaces
// present the window and its frames as layout fillers, the button labels as
// plain text with nothing to press, and a value box's text with a
// one-character-short attribute run and word queries that never return at
// the end of the text. The program's interfaces replace them for its own
// window: a frame named "Vantrel"; each frame a grouping named by its
// caption; each button label a push button with one action, "Press", that
// is its click, and so is the banner; each value box a single-line text
// whose queries all answer at once from one layout of its text, named by
// the table; each caption label the label of the boxes it names, unnamed
// while they are all empty. The window's name says its mode too, and the
// outer frame, whose caption is the mode, is a section.

class QLineEdit;
class QString;
class QWidget;

namespace vantrel::qtview {

// Lets Qt ask the program first for the accessible interface of each
// widget of a Window. Costs nothing more: Qt creates an interface only
// when an assistive technology, or the program itself, asks for one.
// Installing again changes nothing.
void InstallAccessibleFactory();

// Sets a value box's text for the program: a screen reader hears of the
// new text, not of the selection it replaced ("Text unselected.").
void SetBoxText(QLineEdit *box, const QString &text);

// Tells a screen reader of the new names of the captions of a value box
// whose text changed: a caption is unnamed while the boxes on its line are
// empty, each of which says the name itself.
void BoxTextChanged(QLineEdit *box);

// Qt tells a screen reader that a widget shows or no longer does, but not
// that it is visible again; Orca, which keeps what it was told, would go
// on taking a switch shown again for hidden. Tells it, after the widget
// was shown or hidden.
void VisibilityChanged(QWidget *w);

// Tells a screen reader the window's new name and description, after the
// mode changed.
void ModeChanged(QWidget *window);

// Has a screen reader tell its user `message` now, without moving the
// focus: a notification of the window, which shows nothing on the screen.
void Announce(QWidget *window, const QString &message);

}  // namespace vantrel::qtview
