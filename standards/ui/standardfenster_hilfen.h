#pragma once

// Small helpers the equipment-standard windows of NHK 2000 and NHK 2010
// share.

#include <QString>

class QLineEdit;
class TDM_WohnungsTeileigentum;

namespace qz {
class Vertragssitzung;
}

namespace qz::standards {

// Puts a text into an edit without its change signals; an edit that shows
// the text already is left alone.
void Text_Still_Setzen(QLineEdit *Edit, const QString &Text);
// The condominium module of the open contract; null without one.
TDM_WohnungsTeileigentum *Teileigentum_Modul(Vertragssitzung &vertrag);

} // namespace qz::standards
