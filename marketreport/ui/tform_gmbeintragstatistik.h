#pragma once

#include "marketreport/ui/editordienste.h"
#include "marketreport/ui/tform_gmbeintragallgemein.h"

#include <QList>

#include <array>
#include <functional>

class QCheckBox;
class QDialog;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TEintragNodeDataStatistik;

// What the editors of the entry types 1 to 4 share: the buttons that edit
// the entry's search profile and detail profile in the free selection, up to
// four outlier bounds, the own time series, the preview pages with one grid
// per result table, and the double-click on a value cell that lists the
// cell's contracts in the search result list.
class TForm_GMBEintragStatistik : public TForm_GMBEintragAllgemein
{
    Q_OBJECT
public:
    TForm_GMBEintragStatistik(qz::gmb::Editordienste &Dienste, const QStringList &Seitentitel, bool Detailprofil,
                              QWidget *owner = nullptr);
    ~TForm_GMBEintragStatistik() override;

    QPushButton *btnSuchprofil1;
    QPushButton *btnUnterSuchprofil1 = nullptr; // types 2 to 4
    QLabel *Label3;
    struct Schranke {
        QLabel *lbl;
        QLabel *pm;
        QSpinBox *edt;
        QLabel *proz;
    };
    std::array<Schranke, 4> Schranken;
    QCheckBox *CBAnzahl;
    QSpinBox *edtAnzahl;
    QLabel *Label4;
    QGroupBox *Bevel1;
    QTabWidget *PageControl1;
    QList<QWidget *> Seiten;
    QList<TQZ_ColorStringGrid *> Grids;

    // How the criteria dialog is shown (modally; tests answer it).
    static std::function<int(QDialog &)> &Dialog_Ausfuehren();

    TEintragNodeDataStatistik *Statistik() const;
    void Set_Eintrag(TEintragNodeData *Eintrag) override;
    void Eintrag_Anzeigen() override;
    void EditBezeichnungChange() override;
    void FormShow() override;

    // Hides the pages while no table exists, else shows them and fills the
    // active one.
    void Ansicht_Aktualisieren();
    void PageControl1Change();
    void edtAnzahlExit();
    void CBAnzahlClick();
    void edtSchrankeExit(int Nr);
    // Edits the search profile (or the detail profile) in the free
    // selection's criteria dialog; OK stores and recomputes.
    void Profil_Bearbeiten(bool Detail);
    // A double-click on the cell (row, column from 0) of grid Nr (from 1).
    void Grid_MouseDown(int Nr, int Zeile, int Spalte);

    void Ergebnis_Berechnen(bool Fortschritt) override;
    void Ergebnis_Anzeigen() override { Ansicht_Aktualisieren(); }

protected:
    // The editors of types 2 and 3: one page "Ergebnis" with the entry's one
    // table, its tab bearing the entry's heading (also while it is typed);
    // Formname and Seitenname are the object names of editor and page.
    TForm_GMBEintragStatistik(qz::gmb::Editordienste &Dienste, const QString &Formname, const QString &Seitenname,
                              QWidget *owner);

    // The table a grid shows (null while it does not exist); in the editors
    // of types 2 and 3 the entry's one table.
    virtual TGMBErgebnisTabelle *Tabelle_Zu_Grid(int Nr) const;
    // Pages and bounds by the entry's sub-type.
    virtual void Seiten_Einrichten() = 0;
    // Whether showing the editor computes the entry.
    virtual bool Beim_Zeigen_Berechnen() const;
    // Whether a new detail profile may start from the search profile.
    virtual bool Mit_Vorschlag() const { return true; }
    // The base selection of a row (false: the row selects nothing).
    virtual bool Basisselektion(const QString &Zeilentitel, QStringList &Text) const;
    // The page number the cell selection gets (type 4), else 0.
    virtual int Seitennummer(int Nr) const
    {
        Q_UNUSED(Nr);
        return 0;
    }
    // After each refresh (page captions).
    virtual void Seiten_Beschriften() { }

    void Schranke_Zeigen(int Nr, bool Sichtbar, const QString &Text = QString());
    void closeEvent(QCloseEvent *event) override;
    qz::gmb::Editordienste &m_dienste;

private:
    bool m_einzeltabelle = false;
};
