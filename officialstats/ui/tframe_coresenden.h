#pragma once

// The work of the dialog "eSTATISTIK.core": the list of the delivery rows
// of table CORE, the file path of the current row and the buttons that
// send it, fetch, store and show its reception protocol, and delete it.

#include "officialstats/common/tcoresenden.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qz::data {
class DataSource;
class DBTableView;
} // namespace qz::data

class TFrame_CoreSenden : public QWidget
{
    Q_OBJECT
public:
    TFrame_CoreSenden(QWidget *owner, qz::Datenbankdienst &datenbank, int id, TCoreSenden::Umgebung umgebung);
    ~TFrame_CoreSenden() override;

    QLabel *Label1;
    QLineEdit *txt_Pfad;
    QToolButton *btn_Durchsuchen;
    qz::data::DBTableView *DBGrid1;
    QPushButton *btn_Senden;
    QPushButton *btn_Speichern;
    QPushButton *btn_Anzeigen;
    QPushButton *BitBtn1;

    TCoreSenden &Lieferungen() { return *m_core; }

    void Anzeigen_vorbereiten();
    void Schaltflaechen_aktualisieren();
    void btn_DurchsuchenClick();
    void btn_SendenClick();
    void btn_SpeichernClick();
    void btn_AnzeigenClick();
    void BitBtn1Click();
    // Commits the changes of the dialog.
    void Beenden();

protected:
    void showEvent(QShowEvent *e) override;

private:
    // The path field and the buttons follow the current row.
    void Zeile_Uebernehmen();
    std::unique_ptr<TCoreSenden> m_core;
    qz::data::DataSource *m_quelle;
    int m_id;
    QString m_statistikordner;
    bool m_vorbereitet = false;
};
