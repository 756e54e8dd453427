/*
 * Edits useful lives per building type and the choice between two models for them. FormCreate()
 * reads the model and the rows into a plain table widget and keeps beside each editable cell what
 * it showed at first. On OK, speichern() compares against these values, updates only changed rows
 * and stores the model, all in one transaction. If that fails, Button_OKClick() reports the error
 * and the dialog stays open with the entries.
 */
#include "dbwart/ui/tform_nhk2010_gnd.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/text/numberformat.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace qz::dbwart {

namespace {

// The values are the table's column numbers and must match the order of the header labels in the
// constructor.
enum GndSpalte { GndAktiv, GndGruppe, GndArt, GndIndividuell, GndImmoWertV };
// what a cell showed when read: rows left alone are not written back (the
// shown years are rounded)
constexpr int kGndVorher = Qt::UserRole + 1;

// Leaving out ItemIsEditable locks a cell while it can still be selected.
QTableWidgetItem *gndZelle(const QString &text, bool aenderbar)
{
    auto *z = new QTableWidgetItem(text);
    z->setFlags(aenderbar ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                          : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return z;
}

// NULL becomes an empty cell, not "0". Other values are rounded to whole years, so 79.6 is shown
// as "80".
QString gndJahre(const QVariant &v)
{
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 0);
}

} // namespace

TForm_NHK2010_GND::TForm_NHK2010_GND(fb::Database &db, QWidget *owner)
    : TForm_StdDlg(owner)
    , CheckDBGrid1(new QTableWidget)
    , RB_Individuell(new QRadioButton(QStringLiteral("Individuell")))
    , RB_ImmoWertV(new QRadioButton(QStringLiteral("ImmoWertV21")))
    , m_db(db)
{
    setObjectName(QStringLiteral("Form_NHK2010_GND"));
    setWindowTitle(QStringLiteral("Gesamtnutzungsdauer"));
    CheckDBGrid1->setObjectName(QStringLiteral("CheckDBGrid1"));
    RB_Individuell->setObjectName(QStringLiteral("RB_Individuell"));
    RB_ImmoWertV->setObjectName(QStringLiteral("RB_ImmoWertV"));
    CheckDBGrid1->setColumnCount(5);
    CheckDBGrid1->setHorizontalHeaderLabels({QStringLiteral("Aktiv"), QStringLiteral("Nutzungsgruppe"),
                                             QStringLiteral("Gebäudeart"), QStringLiteral("Individuell"),
                                             QStringLiteral("ImmoWertV21")});
    CheckDBGrid1->verticalHeader()->hide();
    CheckDBGrid1->horizontalHeader()->setSectionResizeMode(GndGruppe, QHeaderView::Stretch);
    CheckDBGrid1->horizontalHeader()->setSectionResizeMode(GndArt, QHeaderView::Stretch);
    auto *modell = new QGroupBox(QStringLiteral("GND-Modell"));
    auto *ml = new QHBoxLayout(modell);
    // Radio buttons with the same parent exclude each other in Qt, which is why speichern() needs
    // to ask only one of them.
    ml->addWidget(RB_Individuell);
    ml->addWidget(RB_ImmoWertV);
    ml->addStretch();
    Inhalt->addWidget(CheckDBGrid1, 1);
    Inhalt->addWidget(modell);
    Hauptlayout->setStretch(0, 1);
    // Replaces the direct link to accept(), so that a failed save keeps the dialog open.
    disconnect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        if (Button_OKClick())
            accept();
    });
    resize(760, 520);
    FormCreate();
}

void TForm_NHK2010_GND::FormCreate()
{
    fb::Transaction t(&m_db);
    fb::Statement s(&m_db, &t);
    s.setSql(QStringLiteral("SELECT * FROM GND_MODELL WHERE ID = 1"));
    s.execute();
    // Only the value 1 selects ImmoWertV; a missing row counts as "Individuell".
    const bool immoWertV = !s.eof() && s.value(QStringLiteral("MODELL")).toInt() == 1;
    s.close();
    (immoWertV ? RB_ImmoWertV : RB_Individuell)->setChecked(true);
    // The result has two columns named BEZ, so the values below are read by position: 2 is the
    // usage group, 3 the building type. The left joins keep rows whose group or type is not found.
    s.setSql(QStringLiteral("SELECT E.ID, E.AKTIV, G.BEZ, A.BEZ, E.GND, E.GND_IMMOWERTV "
                            "FROM N_NHK2010_GND_EIGEN E "
                            "LEFT JOIN N_NHK2010_NUTZUNGSGRUPPE G ON G.ID = E.ID_GEBAEUDEART "
                            "LEFT JOIN N_NHK2010_GEBAEUDEART A ON A.ID = E.ID_GEBAEUDEART_2 ORDER BY E.ID"));
    CheckDBGrid1->setRowCount(0);
    int zeile = 0;
    for (s.execute(); !s.eof(); s.next(), ++zeile) {
        CheckDBGrid1->insertRow(zeile);
        auto *haken = new QTableWidgetItem;
        haken->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        haken->setCheckState(s.value(1).toInt() == 1 ? Qt::Checked : Qt::Unchecked);
        // The row's ID travels in the tick cell, where speichern() fetches it for the WHERE
        // clause.
        haken->setData(Qt::UserRole, s.value(0));
        haken->setData(kGndVorher, haken->checkState() == Qt::Checked);
        CheckDBGrid1->setItem(zeile, GndAktiv, haken);
        CheckDBGrid1->setItem(zeile, GndGruppe, gndZelle(s.asString(2), false));
        CheckDBGrid1->setItem(zeile, GndArt, gndZelle(s.asString(3), false));
        QTableWidgetItem *gnd = gndZelle(gndJahre(s.value(4)), true);
        gnd->setData(kGndVorher, gnd->text());
        CheckDBGrid1->setItem(zeile, GndIndividuell, gnd);
        CheckDBGrid1->setItem(zeile, GndImmoWertV, gndZelle(gndJahre(s.value(5)), false));
    }
    s.close();
    t.commit();
}

// Writes all changes under one commit at the end. An invalid entry throws before it, so rows
// already updated in the loop are not committed on their own.
void TForm_NHK2010_GND::speichern()
{
    fb::Transaction t(&m_db);
    fb::Statement s(&m_db, &t);
    s.setSql(QStringLiteral("UPDATE N_NHK2010_GND_EIGEN SET AKTIV = :AKTIV, GND = :GND WHERE ID = :ID"));
    for (int zeile = 0; zeile < CheckDBGrid1->rowCount(); ++zeile) {
        const QTableWidgetItem *haken = CheckDBGrid1->item(zeile, GndAktiv);
        const QTableWidgetItem *zelleGnd = CheckDBGrid1->item(zeile, GndIndividuell);
        const QString text = zelleGnd->text().trimmed();
        // Compares with what was shown, not with the database value. A stored 79.6 shown as "80"
        // and left alone is skipped and stays 79.6.
        if ((haken->checkState() == Qt::Checked) == haken->data(kGndVorher).toBool()
            && zelleGnd->text() == zelleGnd->data(kGndVorher).toString())
            continue;
        // Stays null for an empty cell, the reverse of what gndJahre() does when reading.
        QVariant gnd;
        if (!text.isEmpty()) {
            double wert = 0;
            // The message counts rows from 1, so a bad entry at index 2 is reported as "Zeile 3".
            if (!qz::text::strToFloatGrouped(text, wert))
                throw Exception(
                    QStringLiteral("\"%1\" ist keine gültige Nutzungsdauer (Zeile %2).").arg(text).arg(zeile + 1));
            gnd = wert;
        }
        s.param(QStringLiteral("AKTIV")).setValue(haken->checkState() == Qt::Checked ? 1 : 0);
        s.param(QStringLiteral("GND")).setValue(gnd);
        s.param(QStringLiteral("ID")).setValue(haken->data(Qt::UserRole));
        s.execute();
    }
    s.close();
    // Creates the row with ID 1 if it does not exist yet, the case FormCreate() allows for.
    s.setSql(QStringLiteral("UPDATE OR INSERT INTO GND_MODELL (ID, MODELL) VALUES (1, :wert) MATCHING (ID)"));
    s.param(QStringLiteral("wert")).setValue(RB_ImmoWertV->isChecked() ? 1 : 0);
    s.execute();
    s.close();
    t.commit();
}

bool TForm_NHK2010_GND::Button_OKClick()
{
    try {
        speichern();
        return true;
    } catch (const std::exception &e) {
        // An Exception supplies its own message; for other standard exceptions the text of what()
        // is read as UTF-8.
        const auto *eigen = dynamic_cast<const Exception *>(&e);
        MessageDlg(QStringLiteral("Die Gesamtnutzungsdauern konnten nicht gespeichert werden.\n%1")
                       .arg(eigen ? eigen->message() : QString::fromUtf8(e.what())),
                   MessageType::Error, DialogButton::Ok);
        return false;
    }
}

} // namespace qz::dbwart
