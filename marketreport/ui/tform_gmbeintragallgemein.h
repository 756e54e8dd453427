#pragma once

#include "core/qzexception.h"
#include "search/ui/tform_suchergebnis.h"
#include "widgets/forms/ui/tform_std.h"

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;
class TEintragNodeData;
class TGMBErgebnisTabelle;
class TQZ_ColorStringGrid;

// No entry bound to an editor.
class EKeinEintrag : public qz::Exception
{
public:
    using Exception::Exception;
};

// The base of the editors of the market report's outline entries: the
// heading with its reset to the predefined one, the report's committee
// code, and the grids in which the type editors show the result tables. The
// outline docks it beside the tree while its entry is selected.
class TForm_GMBEintragAllgemein : public TForm_Std, public GMB_Eintragsformular
{
    Q_OBJECT
public:
    explicit TForm_GMBEintragAllgemein(QWidget *owner = nullptr);
    ~TForm_GMBEintragAllgemein() override;

    QLabel *Label1;
    QLineEdit *EditBezeichnung;
    QToolButton *btnBezeichnungZuruecksetzen;
    QLabel *LabelStdText;

    // Told when the entry changed (the outline repaints it).
    std::function<void()> OnEintragGeaendert;
    int GAAKennung = -1;
    bool GAAKennung_Gesetzt = false;

    virtual void Eintrag_Anzeigen();
    virtual void Set_Eintrag(TEintragNodeData *Eintrag);
    TEintragNodeData *Get_Eintrag() const { return m_eintrag; }
    // "Es wurde kein Eintrag zugewiesen." without entry.
    void Pruefe_Eintrag() const;
    void Set_GAAKennung(int Kennung);
    void Keine_GAAKennung();

    // No heading rows or columns, one cell, the user's table colours and
    // the font.
    void Grid_Vorbereiten(TQZ_ColorStringGrid *Grid, const QFont &Schrift);
    // The table's display texts into the grid; no table raises "Es wurde
    // keine Datenstruktur angebunden.".
    void Grid_Fuellen(TQZ_ColorStringGrid *Grid, TGMBErgebnisTabelle *Tabelle);
    // Each column as wide as its widest text plus 8 pixels, at least 60.
    // Where the columns are wider than the grid, the caption columns give
    // way (down to 120 pixels), then the headings of the figure columns
    // break between words down to their widest word, the last column first;
    // a broken text runs on more lines of a taller row, whole in the tip, so
    // that every figure, heading and caption shows whole; again when the
    // grid is resized.
    void Spaltenbreiten_Anpassen(TQZ_ColorStringGrid *Grid);
    static int Spaltenbreite(int Textbreite) { return std::max(60, Textbreite + 8); }
    static constexpr int kMindestbreite_Beschriftung = 120;

    virtual void EditBezeichnungChange();
    void btnBezeichnungZuruecksetzenClick();

    void FormShow() override;
    // The entry again, and the editor's view of it (after the result list
    // of a cell closed).
    void Ergebnis_Berechnen(bool Fortschritt) override { Q_UNUSED(Fortschritt); }
    void Ergebnis_Anzeigen() override { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The area below the heading where the type editors lay out.
    QWidget *Inhalt;

private:
    TEintragNodeData *m_eintrag = nullptr;
};
