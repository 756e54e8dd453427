#pragma once

// What the windows that run searches through a criteria form do with it:
// load a stored profile into it as its own "open profile" button does, and
// show it modally without that button.

class QObject;

namespace qz::diagrams {

// Only for a criteria form (TForm_StdSuchForm): the profile ID and the
// offset of its kind are handed to the form and its button
// "BitBtnOpenProfil" is clicked; both are cleared afterwards, also on failure.
void Profil_in_Suchform_Laden(QObject *Suchform, int ID, int Offset);
// True when the form was confirmed; false without a form or its button.
bool Suchform_Zeigen(QObject *Suchform);

} // namespace qz::diagrams
