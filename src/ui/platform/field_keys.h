// A dialog's fields take no Alt+letter. An Alt key that no mnemonic of the dialog claims would
// otherwise be typed into the edit field with the focus (a target of 16000000f reads as 0), or
// choose an entry of a closed drop-down list by its letter. Alt+letter belongs to the dialog, as
// its mnemonics do; where none answers, nothing happens. Other Alt keys (Alt+Down opens a
// drop-down list) and AltGr, which some platforms report as Ctrl+Alt, still reach the field.
#pragma once

class QWidget;

void RefuseAltLetters(QWidget* pField);
