/*
 * Shows the rights columns of one user row as tick boxes and writes changes back to that row. A
 * single table, kRechte, drives it: the constructor makes one box per entry, and the change
 * handler walks the same table to store a group. Ticks are posted at once, while
 * Programmzugang_Festschreiben is called when the dialog closes. The button for the extended
 * rights closes and reopens the dataset around its own dialog, so the row has to be found again by
 * its ID.
 */
#include "dbwart/ui/tfform_benutzerrechte.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "dbwart/fehlertext.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/ui/tform_feldauswahl.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::dbwart {

namespace {

// One right: its column in the user's row, the caption of its box and the index of its group in
// kGruppen.
struct Recht {
    const char *spalte;
    const char *beschriftung;
    int gruppe;
};

// The position matters: m_haken[i] is the box of kRechte[i]. A new entry needs its column in the
// dataset, because the constructor reads each one by name.
const Recht kRechte[] = {
    {"ZUGANG_UNBEBAUT", "Unbebaut", 0},
    {"ZUGANG_BEBAUT", "Bebaut", 0},
    {"ZUGANG_ERBBAU", "Erbbau", 0},
    {"ZUGANG_WTE", "Wohnungs- Teileigentum", 0},
    {"VERTRAGSPERREN", "Verträge sperren", 1},
    {"VERTRAGLOESCHEN", "Verträge löschen", 1},
    {"VERTRAEGE_LOESCHEN", "Mehrere Verträge löschen", 1},
    {"AKTUALISIEREN", "Verträge aktualisieren", 1},
    {"EXPORTIEREN", "Verträge exportieren", 1},
    {"IMPORTIEREN", "Verträge importieren ", 1},
    {"VERTRAEGE_NEUBERECHNEN", "Verträge neuberechnen", 1},
    {"VN_GESPERRT", "Gesperrte Verträge neuberechnen", 1},
    {"PROGRAMMEINSTELLUNGEN", "Programmeinstellungen öffnen", 2},
    {"KOORDINATEN", "Koordinaten Ex-/Import", 2},
    {"CHANGE_AUSWAHL", "Erw. Auswahlfelder bearbeiten", 2},
    {"CHANGE_NACHSCHLAG", "Nachschlagelisten bearbeiten", 2},
    {"SUCHPROFILE_SQL", "SQL Suchprofile Aktiv", 3},
    {"SUCHPROFIL_SQL_EDIT", "SQL Suchprofile Bearbeiten", 3},
    {"RECHTEVERWALTUNG", "erweiterte Rechtevergabe", 3},
};

// Indexed by Recht::gruppe. The order on screen is separate, so the tags can stay as they are when
// the groups are rearranged.
const char *const kGruppen[] = {"Zugang zu Teilmärkten", "Verträge", "Programm", "Sonstiges"};
// on screen the contracts come first
const int kGruppenfolge[] = {1, 0, 2, 3};

} // namespace

TFForm_Benutzerrechte::TFForm_Benutzerrechte(TDM_DBWart &dm, data::DataSet &benutzer, QWidget *parent)
    : QDialog(parent)
    , Label_Benutzer(new QLabel)
    , cxButton1(new QPushButton(QStringLiteral("Erweiterte Rechtevergabe")))
    , Button_Schliessen(new QPushButton(QStringLiteral("&Schließen")))
    , m_dm(dm)
    , m_benutzer(benutzer)
{
    setObjectName(QStringLiteral("FForm_Benutzerrechte"));
    setWindowTitle(QStringLiteral("Benutzerrechte"));
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    data::DataSet &q = m_benutzer;
    // All four boxes are made before the ticks, which pick theirs by tag. The object names count
    // from 1, so tag 0 is cxCheckGroup1.
    for (int tag = 0; tag < 4; ++tag) {
        auto *box = new QGroupBox(QString::fromUtf8(kGruppen[tag]));
        box->setObjectName(QStringLiteral("cxCheckGroup%1").arg(tag + 1));
        new QVBoxLayout(box);
        m_gruppen.push_back(box);
    }
    for (const Recht &r : kRechte) {
        auto *haken = new QCheckBox(QString::fromUtf8(r.beschriftung));
        haken->setObjectName(QLatin1String(r.spalte));
        // Set before the signal is connected, so that loading does not write to the row. Any
        // number other than 1 shows as not ticked.
        haken->setChecked(q.fieldByName(QLatin1String(r.spalte)).asInteger() == 1);
        m_gruppen[static_cast<size_t>(r.gruppe)]->layout()->addWidget(haken);
        m_haken.push_back(haken);
        connect(haken, &QCheckBox::toggled, this, [this, tag = r.gruppe] { cxCheckGroup1PropertiesChange(tag); });
    }
    Label_Benutzer->setText(QStringLiteral("Aktueller Benutzer:") + QLatin1Char(' ')
                            + q.fieldByName(QStringLiteral("NAME")).asString());
    auto *l = new QVBoxLayout(this);
    l->addWidget(Label_Benutzer);
    // two columns, so that the dialog fits a small screen
    auto *gruppen = new QGridLayout;
    // Fills the grid row by row: i = 0 puts the contracts at (0,0), i = 1 the markets at (0,1), i
    // = 2 the program at (1,0) and i = 3 the rest at (1,1).
    for (int i = 0; i < 4; ++i)
        gruppen->addWidget(m_gruppen[static_cast<size_t>(kGruppenfolge[i])], i / 2, i % 2, Qt::AlignTop);
    l->addLayout(gruppen);
    l->addWidget(cxButton1, 0, Qt::AlignLeft);
    auto *unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(Button_Schliessen);
    l->addLayout(unten);
    connect(Button_Schliessen, &QPushButton::clicked, this, &QDialog::accept);
    connect(cxButton1, &QPushButton::clicked, this, [this] {
        // Exceptions must not leave a slot into Qt's event loop, so errors of the database or the
        // dialog end here as a message.
        try {
            cxButton1Click();
        } catch (const std::exception &e) {
            MessageDlg(QString::fromUtf8(e.what()), MessageType::Error, DialogButton::Ok);
        }
    });
}

QCheckBox *TFForm_Benutzerrechte::Haken(const QString &spalte) const
{
    // The object name of each box is its column name, set in the constructor.
    for (QCheckBox *h : m_haken)
        if (h->objectName() == spalte)
            return h;
    return nullptr;
}

// Writes the whole group, not just the box clicked: ticking "Bebaut" (tag 0) stores all four
// ZUGANG columns as 1 or 0.
void TFForm_Benutzerrechte::cxCheckGroup1PropertiesChange(int tag)
{
    data::DataSet &q = m_benutzer;
    Edit_DataSet(q);
    for (size_t i = 0; i < m_haken.size(); ++i) {
        if (kRechte[i].gruppe != tag)
            continue;
        if (data::Field *f = q.findField(QLatin1String(kRechte[i].spalte)))
            f->setValue(m_haken[i]->isChecked() ? 1 : 0);
    }
    // the change is kept at once
    Post_DataSet(q);
}

void TFForm_Benutzerrechte::cxButton1Click()
{
    data::Query &q = m_dm.Programmzugang();
    // Pending edits are posted before the dataset is closed below, and the ID is read while the
    // user's row is still current.
    Post_DataSet(m_benutzer);
    const QVariant id = q.fieldByName(QStringLiteral("ID")).value();
    // the user's row anew in a fresh transaction, before and after the dialog
    auto neuPositionieren = [this, &q, id] {
        m_dm.Close_Programmzugang();
        m_dm.Open_Programmzugang();
        q.locate(QStringLiteral("ID"), id);
    };
    TForm_Feldauswahl dialog(m_dm, this);
    dialog.Setze_Benutzer(id.toInt());
    // If reopening fails, it is tried once more, so that the dataset is open on the user's row
    // again before the first error is passed on. If the second try fails too, its error goes out
    // instead.
    try {
        neuPositionieren();
    } catch (...) {
        neuPositionieren();
        throw;
    }
    dialog.exec();
    neuPositionieren();
}

// QDialog sends accept, reject, Esc and the window's close button through done(), so the rights
// are made final whichever way the dialog is left.
void TFForm_Benutzerrechte::done(int r)
{
    // the rights hold for the workstations from the closing of the dialog on
    try {
        m_dm.Programmzugang_Festschreiben();
    } catch (const std::exception &e) {
        MessageDlg(QStringLiteral("Die geänderten Rechte konnten nicht gespeichert werden und gelten daher nicht. "
                                  "Bitte öffnen Sie die Benutzerrechte erneut und setzen Sie sie noch einmal.\n\n")
                       + Fehlertext(e),
                   MessageType::Error, DialogButton::Ok);
    }
    // Reached after a failed save too, so the dialog closes in either case.
    QDialog::done(r);
}

} // namespace qz::dbwart
