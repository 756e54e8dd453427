#pragma once

// "Ex-/Import von erweiterbaren Auswahlfeldern": the lists behind the
// checked extendable selection fields go into one exchange file, or the
// rows of such a file are added where they are missing.

#include "dbwart/auswahlfelder_austausch.h"
#include "dbwart/ui/tform_stddlg.h"

#include <functional>

class QTreeView;

namespace qz::dbwart {

class TDM_DBWart;
class TFeldauswahlBaeume;
class TKnotenbaum;

class TForm_Feldauswahl_ExImport : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Feldauswahl_ExImport(TDM_DBWart &dm, QWidget *parent = nullptr);
    ~TForm_Feldauswahl_ExImport() override;

    void Setze_Benutzer(int id);
    int Benutzer() const { return m_benutzer; }
    // Builds the trees (fields of kind 6, all unchecked); raises "Die ID des
    // Benutzers wurde noch nicht eingetragen." without a user.
    void FormShow();
    // The lookup tables of the checked fields, each once.
    QList<Auswahltabelle> Tabellen() const;
    void Exportieren();
    void Importieren();

    QTreeView *VST_Teilmarkt, *VST_Feldauswahl;
    QPushButton *SpeedButton_Export, *SpeedButton_Import;
    TKnotenbaum &Felder() const;

    // Asks for the exchange file (to save or to open); empty on cancel.
    // Replaceable for tests.
    std::function<QString(bool speichern)> Datei_Waehlen;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    TDM_DBWart &m_dm;
    int m_benutzer = 0;
    bool m_benutzerGesetzt = false;
    bool m_aufgebaut = false;
    TFeldauswahlBaeume *m_baeume;
};

} // namespace qz::dbwart
