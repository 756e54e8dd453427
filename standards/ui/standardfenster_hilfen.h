#pragma once

// Small helpers the equipment-standard windows of NHK 2000 and NHK 2010
// share.

#include <QString>

class QLineEdit;
class TDM_WohnungsTeileigentum;

namespace qz::standards {

// Puts a text into an edit without its change signals; an edit that shows
// the text already is left alone.
void Text_Still_Setzen(QLineEdit *Edit, const QString &Text);
// The condominium module the central data module is linked to; null
// without a central data module or such a module.
TDM_WohnungsTeileigentum *Teileigentum_Modul();

} // namespace qz::standards
