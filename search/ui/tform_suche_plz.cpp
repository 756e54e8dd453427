/*
 * Turns a place-name and a postcode criterion into the statement of the place list and reopens the
 * lookup module's query with it. PLZ_Suche_Anbinden installs the callback that shows the dialog
 * and, after OK, hands it the lookup module and the server version. PLZ_Filter_SQL builds the same
 * statement from two texts without a dialog; both ways share the helpers for the text condition
 * and the statement.
 */
#include "search/ui/tform_suche_plz.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "lookup/tdm_nachschlag_allgemein.h"
#include "lookup/ui/tform_plz_ort.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"
#include "search/criteria/suchkriterien.h"
#include "widgets/controls/ui/tqz_searchedit.h"

#include <QGridLayout>
#include <QLabel>

namespace qz::search {

namespace {

// Versions 0 and 1 keep the condition as converted; from 2 on it is rewritten with the collation.
// Version 0 also stands for a server that is not known.
QString splz_Textbedingung(const QString &spalte, const QString &text, int hauptversion)
{
    const QString b = Suchtext_zu_SQL_String(spalte, text);
    return hauptversion > 1 ? SQL_Like_Collate_Einfuegen(b) : b;
}

// Conditions a and b give seven lines: the two of the SELECT, WHERE, a, AND, b and the ORDER BY.
// With one condition there is no AND; with none the WHERE goes too and the whole table is listed.
QStringList splz_Anweisung(const QStringList &bedingungen)
{
    QStringList sql {QStringLiteral("SELECT * FROM"), QStringLiteral(" N_Ort ")};
    if (!bedingungen.isEmpty()) {
        sql << QStringLiteral(" WHERE ");
        for (int i = 0; i < bedingungen.size(); ++i) {
            if (i > 0)
                sql << QStringLiteral("AND");
            sql << bedingungen[i];
        }
    }
    sql << QStringLiteral(" ORDER BY POSTLEITZAHL");
    return sql;
}

} // namespace

QStringList PLZ_Filter_SQL(const QString &Ort, const QString &PLZ, int Server_Hauptversion)
{
    QStringList b;
    if (!Ort.isEmpty())
        b << splz_Textbedingung(QStringLiteral("N_ORT.ORTSNAME"), Ort, Server_Hauptversion);
    if (!PLZ.isEmpty())
        b << Suchtext_zu_SQL_Integer(QStringLiteral("N_ORT.POSTLEITZAHL"), PLZ);
    return splz_Anweisung(b);
}

void PLZ_Suche_Anbinden(std::function<Dienste *()> Dienste)
{
    // The function is captured by value and called at each search, so services that appear after
    // the binding are still found. Binding again replaces the earlier callback.
    TForm_Postleitzahlen::Suchdialog = [Dienste](QWidget *besitzer, TDM_Nachschlag_Allgemein &nachschlag) {
        TForm_Suche_PLZ dialog(besitzer);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Held in a local, so it lives until the query has been opened below.
        auto warten = Dialogs::current().showWait(QStringLiteral("Suchanfrage wird bearbeitet"));
        // The parameter hides the type of the same name, hence the qualified qz::Dienste.
        const qz::Dienste *d = Dienste ? Dienste() : nullptr;
        dialog.PLZ_Liste_Filtern(nachschlag, d ? d->Datenbank.Server_Hauptversion() : 0);
        return true;
    };
}

} // namespace qz::search

TForm_Suche_PLZ::TForm_Suche_PLZ(QWidget *owner)
    : TForm_StdSuchForm(owner)
{
    setObjectName(QStringLiteral("Form_Suche_PLZ"));
    setWindowTitle(QStringLiteral("Ort/Postleitzahl suchen"));
    setProperty("HelpContext", 202000);
    BitBtn_Std_Help->setProperty("HelpContext", 202000);
    auto *flaeche = new QWidget(this);
    auto *raster = new QGridLayout(flaeche);
    SE_PLZ = new TQZ_SearchEdit(flaeche);
    SE_PLZ->setObjectName(QStringLiteral("SE_PLZ"));
    SE_Ort = new TQZ_SearchEdit(flaeche);
    SE_Ort->setObjectName(QStringLiteral("SE_Ort"));
    for (TQZ_SearchEdit *e : {SE_PLZ, SE_Ort}) {
        e->ShowError = false;
        e->SetShowSearchEmpty(true);
    }
    // The types match the conditions built later: the postcode goes through the integer
    // conversion, the place name through the text conversion.
    SE_PLZ->SetSearchType(stNumber);
    SE_Ort->SetSearchType(stString);
    raster->addWidget(new QLabel(QStringLiteral("Postleitzahl:"), flaeche), 0, 0);
    raster->addWidget(SE_PLZ, 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Ortsname:"), flaeche), 1, 0);
    raster->addWidget(SE_Ort, 1, 1);
    Hauptlayout->insertWidget(0, flaeche);
    resize(420, 160);
}

void TForm_Suche_PLZ::Zuruecksetzen()
{
    TForm_StdSuchForm::Zuruecksetzen();
}

// Uses the server version stored by PLZ_Liste_Filtern. Table N_ORT and field ORTSNAME become the
// column N_ORT.ORTSNAME.
void TForm_Suche_PLZ::Textbedingung_Hinzufuegen(const QString &Tabelle, const QString &Feld, const QString &Text)
{
    if (!Text.isEmpty())
        m_bedingungen << qz::search::splz_Textbedingung(Tabelle + QLatin1Char('.') + Feld, Text, m_hauptversion);
}

void TForm_Suche_PLZ::Zahlbedingung_Hinzufuegen(const QString &Tabelle, const QString &Feld, const QString &Text)
{
    if (!Text.isEmpty())
        m_bedingungen << ::Suchtext_zu_SQL_Integer(Tabelle + QLatin1Char('.') + Feld, Text);
}

void TForm_Suche_PLZ::PLZ_Liste_Filtern(TDM_Nachschlag_Allgemein &Nachschlag, int Server_Hauptversion)
{
    // The version must be set and the list emptied before the conditions are added: the text
    // condition reads the version, and conditions left from earlier calls would narrow this search
    // as well.
    m_hauptversion = Server_Hauptversion;
    m_bedingungen.clear();
    qz::data::Query *q = Nachschlag.IBQueryPLZListe();
    // Closed before its statement is replaced; the new one takes effect with the open at the end.
    q->close();
    Textbedingung_Hinzufuegen(QStringLiteral("N_ORT"), QStringLiteral("ORTSNAME"), SE_Ort->text());
    Zahlbedingung_Hinzufuegen(QStringLiteral("N_ORT"), QStringLiteral("POSTLEITZAHL"), SE_PLZ->text());
    q->sql().setLines(qz::search::splz_Anweisung(m_bedingungen));
    m_bedingungen.clear();
    // A transaction already running is used as it is; otherwise one is started, because the query
    // needs it to open. It stays active afterwards, as the list goes on reading from the query.
    if (!Nachschlag.IBTransaction_Nachschlag()->isActive())
        Nachschlag.IBTransaction_Nachschlag()->start();
    q->open();
}
