#pragma once

// "Grundstücksmarktbericht": the window in which one market report is
// edited: its name, year and number of years, the outline with its tools
// and context menu, the editor of the focused entry with the comment
// editor, and the buttons of the outputs and the construction-year groups.
// It loads the report row and the outline when shown and writes both when
// closed.

#include "marketreport/outline/tinhaltsverzeichnis.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QStringList>

#include <memory>

class Gliederungsansicht;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolBar;
class QTreeView;
class TDM_GmbTextbausteine;
class TDM_Grundstuecksmarktbericht;
class TFormRTFEingabe;

namespace qz {
class Anmeldedienst;
class Einstellungsdienst;
} // namespace qz
namespace qz::fb {
class Transaction;
}
namespace qz::gmb {
struct Editordienste;
struct Eintragsdienste;
} // namespace qz::gmb

class TForm_GMB_Hauptformular : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_GMB_Hauptformular(QWidget *owner, qz::gmb::Eintragsdienste &Dienste, qz::gmb::Editordienste &Editoren,
                            TDM_Grundstuecksmarktbericht &Modul, qz::Einstellungsdienst &Einstellungen,
                            qz::Anmeldedienst &Anmeldung);
    ~TForm_GMB_Hauptformular() override;

    void Set_ID_GMB(int ID);
    int Get_ID_GMB() const;
    void Set_Bezeichnung(const QString &Bezeichnung);
    QString Get_Bezeichnung() const;
    void Set_GAAKennung(int Kennung);

    QLabel *lblBezeichnung;
    QLineEdit *edtBezeichnung;
    QSpinBox *edtJahr;
    QSpinBox *edtAnzahl;
    QWidget *PanelGAAKennung;
    QLineEdit *edtGAAKennung;
    QToolBar *ToolBar1;
    QTreeView *VTInhaltsverzeichnis;
    QWidget *PanelInfoOben;
    QGroupBox *PanelRTF;
    TQZBitBtn *btnTextdokument;
    TQZBitBtn *btnExceldokument;
    TQZBitBtn *btnBaujahrsgruppen;
    QAction *ActionSelectAll, *ActionUnselectAll, *ActionInhaltsverzeichnisAufklappen,
        *ActionInhaltsverzeichnisEinklappen, *ActionEintragLinks, *ActionEintragOben, *ActionEintragUnten,
        *ActionEintragRechts, *ActionAdd, *ActionDelete;

    TInhaltsverzeichnis &Inhaltsverzeichnis() const { return *m_baum; }
    Gliederungsansicht &Ansicht() const { return *m_ansicht; }

    void FormShow() override;
    void Bericht_Laden();
    void Bericht_Speichern();
    void edtBezeichnungExit();
    void ActionAddExecute();
    void ActionDeleteExecute();
    // The output window in its mode (0 Word document, 1 selection results).
    void Ausgabe(int Ausgabeart);
    void btnBaujahrsgruppenClick();

    // Shows a dialog modally (tests answer it themselves).
    std::function<int(QDialog &)> Dialog_Zeigen;

    void done(int r) override;

private:
    void Fokus_Loesen();
    void Fokus_Setzen(const QModelIndex &Index);
    void Verschieben(bool (TInhaltsverzeichnis::*Schritt)(TInhaltsverzeichnis::Knoten &));

    qz::gmb::Eintragsdienste &m_dienste;
    qz::Einstellungsdienst &m_einstellungen;
    qz::Anmeldedienst &m_anmeldung;
    std::unique_ptr<qz::fb::Transaction> m_transaktion;
    std::unique_ptr<TDM_GmbTextbausteine> m_bausteine;
    TFormRTFEingabe *m_rtf;
    std::unique_ptr<TInhaltsverzeichnis> m_baum;
    std::unique_ptr<Gliederungsansicht> m_ansicht;
    QStringList m_kennungNamen, m_kennungIDs;
    bool m_geladen = false;
    bool m_geschlossen = false;
};
