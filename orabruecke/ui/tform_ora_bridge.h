#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <QStringList>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TDM_Ora_Bridge;

namespace qz {
class Datenbankdienst;
namespace fb {
class Database;
}
} // namespace qz

// "Oracle  Connection  Test": the Oracle connection of the bridge (host,
// port, database, user, password) is tested and stored as the row "ORA"
// of VERBINDUNGSDATEN; "Verbindungsdaten Speichern" is enabled by a
// successful test. The test area beside it (a Firebird panel, the pages
// on the test table, the compare button) is built but stays hidden.
class TForm_Ora_Bridge : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Ora_Bridge(qz::Datenbankdienst &Datenbank, const QString &Programmbenutzer, QWidget *owner = nullptr);
    ~TForm_Ora_Bridge() override;

    void Lege_Verbindungstabelle_an();
    QString Get_Fehlertext() const;
    TDM_Ora_Bridge &Modul() { return *m_modul; }

    QGroupBox *Panel_Oracle;
    QLineEdit *leHost;
    QLineEdit *lePort;
    QLineEdit *leDB;
    QLineEdit *leUser;
    QLineEdit *lePW;
    TQZBitBtn *spbtnConnectToOracle;
    TQZBitBtn *spbtnSaveOracleConnection;

    // --- the hidden test area ---------------------------------------------------------
    QGroupBox *Panel_Firebird;
    QLineEdit *leFBHost, *leFBPort, *leFBDB, *leFBUser, *leFBPW;
    QLabel *lbFBStatus;
    TQZBitBtn *spbtnConnectToFB;
    TQZBitBtn *spbtnSaveFBConnectiondata;
    TQZBitBtn *spbtnDatenabgleichen;
    QTabWidget *PageControl1;
    QList<QLineEdit *> Einfuegen; // key, easting, northing, number, year
    QList<QLineEdit *> Aendern;
    QList<QLineEdit *> Loeschen;
    QLineEdit *edAnzahl;
    QLineEdit *edMedian;

    // The buttons' work (tests call them directly).
    void Teste_Oracle_Verbindung();
    void Speichere_Oracle_Verbindung();
    void Verbinde_Firebird();
    void Speichere_Firebird();
    void Daten_Uebernehmen();
    void Daten_Loeschen();
    void Daten_Aendern();
    void Median_Test();

    // The modal show (tests replace it).
    static std::function<int(TForm_Ora_Bridge &)> &Zeigen();

private:
    QStringList Werte(const QList<QLineEdit *> &Felder) const;
    std::unique_ptr<TDM_Ora_Bridge> m_modul;
    std::unique_ptr<qz::fb::Database> m_firebird; // the panel's own connection
    QStringList FAlteWerte;
};
