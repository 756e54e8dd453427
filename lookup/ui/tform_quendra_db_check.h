#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
namespace qz {
struct Dienste;
}
class TDM_Quendra_DB_Check;

// "Datenbank überprüfen": checks the tables of an older database of the
// program (the file in Edit_Quendra_Pfad) and appends what it finds to the
// protocol; a second run adds to the lines of the first. The protocol can
// be printed and saved. Closing the dialog during a run ends the run after
// the current row.
class TForm_Quendra_DB_Check : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Quendra_DB_Check(qz::Dienste *Dienste, TDM_Quendra_DB_Check &Modul, QWidget *owner = nullptr);

    QLineEdit *Edit_Quendra_Pfad;
    TQZBitBtn *Button2; // "Untersuchung starten"
    QProgressBar *ProgressBar1;
    QGroupBox *GroupBox_Protokoll;
    QPlainTextEdit *Memo1;
    TQZBitBtn *sbPrint;
    TQZBitBtn *SpeedButton2;

    // The run; false when it did not reach its end.
    bool Untersuchung_Starten();
    QStringList Protokoll() const;
    bool Meldungen_Speichern(const QString &Datei) const;

    // The file of "Meldungen speichern" (a save dialog by default).
    static std::function<QString(QWidget *besitzer)> Speicherdatei_Waehlen;

    void reject() override;

private:
    qz::Dienste *m_dienste;
    TDM_Quendra_DB_Check &m_modul;
    bool m_laeuft = false;
    bool m_geschlossen = false;
};

namespace qz::lookup {
// The check of the file, as the import window of older databases opens it,
// with the lists of the main database from the services of the run.
void Quendra_DB_Check_Zeigen(QWidget *besitzer, const QString &Pfad);
// The services of the run for the check (the link routine of the windows).
void Quendra_DB_Check_Anbinden(std::function<qz::Dienste *()> Dienste);
} // namespace qz::lookup
