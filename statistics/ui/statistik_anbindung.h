#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QMdiArea;
class TDM_Datenbanken;
namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::statistics {

// Registers the statistics module window and the analyses window with the
// main window (one window each in the MDI area, created when asked), the
// formula assistant and the choice of the analyses it offers. zentrale: the
// connected central data module the windows work on (null before the login);
// kriterientext: the stated criteria of a search as plain text (captions and
// criteria), which the module's outputs show.
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<QMdiArea *()> mdiBereich,
              std::function<TDM_Datenbanken *()> zentrale,
              std::function<QString(const QStringList &bezeichnungen, const QStringList &kriterien)> kriterientext);

} // namespace qz::statistics
