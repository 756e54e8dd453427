#pragma once

// The parts of the main program that draw with Qt Charts: the diagram
// window with its group dialog and the viewer of stored charts, the
// derivation windows, the chart panes of the statistics windows and the
// charts of the market report document. Qt Charts and the OpenGL libraries
// it brings cost the start a sixth of its loading; the program therefore
// keeps these parts in a module of their own (qz_diagrammteil) and loads it
// when one of them is first used. The program links stand-ins of the
// functions below that load the module and pass the call on; the tests link
// the parts themselves.

#include <functional>
#include <memory>

class QWidget;
class TStatistikDiagrammflaeche;
class TStatistikmodulBerechnungspalten;

namespace qz::data {
class DataSet;
}
namespace qz::gmb {
class Diagrammzeichner;
}
namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::quendra {

// The land price index's adjustment of the listed contracts, which the
// derivations use (TFormAbleitungsbasis::Dienste::Anpassung_an_BRW).
using Anpassung_an_BRW = std::function<bool(QWidget *besitzer, qz::data::DataSet &liste,
                                            std::function<void(int ID)> umschalten, std::function<void()> invertieren)>;

// Registers the diagrams and the derivations with the link table (their
// Anbinden): the slots Diagramm and Diagrammgruppe_Oeffnen, the windows of
// kDiagrammteilFenster and the derivation windows of the search.
void Diagrammteil_Anbinden(qz::mainf::TMainF_Anbindung &anbindung, Anpassung_an_BRW anpassung);

// The windows of the link table that Diagrammteil_Anbinden registers.
inline constexpr const char *kDiagrammteilFenster[] = {"TForm_TeeViewer", "TFormBodenpreisindex",
                                                       "TForm_SachwertMarktanpassung", "TForm_Liegenschaftszinssatz",
                                                       "TForm_Bodenpreisindex_Aktuell_Auswahl"};

// What the module hands the program: its versions of the functions that
// the program links as stand-ins.
struct Diagrammteil {
    void (*Anbinden)(qz::mainf::TMainF_Anbindung &anbindung, Anpassung_an_BRW anpassung);
    TStatistikDiagrammflaeche *(*GMM_Diagramm_Erzeugen)(QWidget *owner);
    void (*Modul_Diagramm_Zeigen)(QWidget *owner, const TStatistikmodulBerechnungspalten &matrix);
    std::unique_ptr<qz::gmb::Diagrammzeichner> (*Chartzeichner_Erzeugen)();
};

} // namespace qz::quendra

// The module's table (the only name the program looks up in it).
extern "C" const qz::quendra::Diagrammteil *qz_diagrammteil();
