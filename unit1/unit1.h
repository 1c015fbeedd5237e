// SPDX-License-Identifier: MIT
// The launcher's window: the two paths, the three choices, and the buttons that act on them.
//
// Everything the window shows comes from its description, unit1.ui; the fields below are its
// controls, found by name once it is loaded, and the methods are its event handlers.

#pragma once

#include "form.h"

#include <QString>

class QRadioButton;
class QTabWidget;

namespace platform {
class BitButton;
class FileNameEdit;
class Label;
} // namespace platform

// The window's controls, in the order the class declares them: each one's kind and its name,
// which is the name the window description gives it. The fields of TForm1, the lookup that finds
// them in the loaded description, and the tests all come from this one table.
#define TFORM1_CONTROLS(CONTROL)                                                                   \
    CONTROL(platform::FileNameEdit, jazz2path)                                                     \
    CONTROL(platform::Label, jazz2label)                                                           \
    CONTROL(QRadioButton, Jazz)                                                                    \
    CONTROL(QRadioButton, Spaz)                                                                    \
    CONTROL(QRadioButton, Lori)                                                                    \
    CONTROL(QRadioButton, Battle)                                                                  \
    CONTROL(QRadioButton, Treasure)                                                                \
    CONTROL(QRadioButton, Race)                                                                    \
    CONTROL(QRadioButton, Coop)                                                                    \
    CONTROL(platform::Label, levellabel)                                                           \
    CONTROL(platform::FileNameEdit, levelpath)                                                     \
    CONTROL(QTabWidget, Pages)                                                                     \
    /* the pages, by their tabs' captions: "Paths", "Player", "Game type", "About" */              \
    CONTROL(QWidget, Paths)                                                                        \
    CONTROL(QWidget, Player)                                                                       \
    CONTROL(QWidget, Gametype)                                                                     \
    CONTROL(QWidget, About)                                                                        \
    CONTROL(platform::BitButton, closebutton)                                                      \
    CONTROL(platform::BitButton, runj2button)                                                      \
    CONTROL(platform::Label, Label1)                                                               \
    CONTROL(platform::Label, Label2)                                                               \
    CONTROL(platform::Label, Label3)                                                               \
    CONTROL(platform::Label, Label4)                                                               \
    /* the About page's heading; a double-click asks a question */                                 \
    CONTROL(platform::Label, Label5)                                                               \
    /* the page whose tab reads "Difficulity" */                                                   \
    CONTROL(QWidget, Player1)                                                                      \
    CONTROL(platform::Label, Label6)                                                               \
    CONTROL(QRadioButton, Easy)                                                                    \
    CONTROL(QRadioButton, Medium)                                                                  \
    CONTROL(QRadioButton, Hard)                                                                    \
    /* the About page's how-to text; a click shows a contact */                                    \
    CONTROL(platform::Label, Label7)

class TForm1 : public platform::Form
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // Why the window could not be built from its description; empty when it was.
    QString loadError() const { return loadError_; }

#define TFORM1_FIELD(Kind, name) Kind *name = nullptr;
    TFORM1_CONTROLS(TFORM1_FIELD)
#undef TFORM1_FIELD

    // Checks both paths and starts the game with the recording command line.
    void runj2buttonClick(QObject *sender);
    // The About page's heading asks the player a question.
    void Label5DblClick(QObject *sender);
    // The About page's how-to text says how to reach the author.
    void Label7Click(QObject *sender);

private:
    QString findControls();

    QString loadError_;
};
