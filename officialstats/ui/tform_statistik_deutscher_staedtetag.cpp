/*
 * Builds the criteria dialog of a report and turns its widgets into the criteria record that
 * report takes. The constructor adds its rows to the form of the base class in display order and
 * then closes the layout with Abschliessen. Kriterien reads the widgets into a fresh value and
 * changes nothing. Eingaben_Pruefen starts from such a value, lets the report complete it and
 * writes the answers back, so that a later call of Kriterien returns them too.
 */
#include "officialstats/ui/tform_statistik_deutscher_staedtetag.h"

#include "widgets/controls/ui/tbmdateedit.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The box belongs to besitzer, so no caller deletes it. Qt selects the first entry when an empty
// box is filled, which makes the order of eintraege decide the preset.
QComboBox *Auswahl(QWidget *besitzer, const QString &name, const QStringList &eintraege)
{
    auto *c = new QComboBox(besitzer);
    c->setObjectName(name);
    c->addItems(eintraege);
    c->setMinimumWidth(120);
    return c;
}

} // namespace

TForm_Statistik_Deutscher_Staedtetag::TForm_Statistik_Deutscher_Staedtetag(qz::Dienste &dienste, QWidget *owner)
    : TForm_Statistikkriterien(dienste, 106, true, false, owner)
{
    setObjectName(QStringLiteral("Form_Statistik_Deutscher_Staedtetag"));
    setWindowTitle(QStringLiteral("Statistiken: Deutscher Städtetag"));
    setProperty("HelpContext", 306000);
    Ed_Von = Datum(QStringLiteral("Ed_Von"), QStringLiteral("Untersuchungszeitraum von"));
    ED_Bis = Datum(QStringLiteral("ED_Bis"), QStringLiteral("Untersuchungszeitraum bis"));
    // The preset period runs from 1 January of the current year to today: opened on 14 May 2024 it
    // is 01.01.2024 to 14.05.2024.
    Ed_Von->SetDate(QDate(QDate::currentDate().year(), 1, 1));
    ED_Bis->SetDate(QDate::currentDate());
    ED_Raum = Auswahl(this, QStringLiteral("ED_Raum"),
                      {QStringLiteral("NORD"), QStringLiteral("SÜD"), QStringLiteral("OST")});
    Felder->addRow(QStringLiteral("Untersuchungsraum"), ED_Raum);
    // The empty first entry is the preset, so no salutation is given until the clerk picks one.
    ED_Anrede = Auswahl(this, QStringLiteral("ED_Anrede"), {QString(), QStringLiteral("Frau"), QStringLiteral("Herr")});
    Felder->addRow(QStringLiteral("Anrede"), ED_Anrede);
    ED_Name = Zeile(QStringLiteral("ED_Name"), QStringLiteral("Name"));
    ED_Strasse = Zeile(QStringLiteral("ED_Strasse"), QStringLiteral("Straße"));
    ED_PLZ_ORT = Zeile(QStringLiteral("ED_PLZ_ORT"), QStringLiteral("PLZ / Ort"));
    ED_Telefon = Zeile(QStringLiteral("ED_Telefon"), QStringLiteral("Telefon"));
    ED_Telefax = Zeile(QStringLiteral("ED_Telefax"), QStringLiteral("Telefax"));
    ED_EMail = Zeile(QStringLiteral("ED_EMail"), QStringLiteral("E-Mail"));
    ED_Einwohnerzahl = Zeile(QStringLiteral("ED_Einwohnerzahl"), QStringLiteral("Einwohnerzahl"), 120);
    CB_Daten = new QCheckBox(QStringLiteral("  Daten zum Ansprechpartner sind verändert!"), this);
    CB_Daten->setObjectName(QStringLiteral("CB_Daten"));
    Felder->addRow(CB_Daten);
    Abschliessen();
    Button_OK->setText(QStringLiteral("&Statistik erzeugen"));
}

qz::documents::Bericht_Staedtetag::Kriterien TForm_Statistik_Deutscher_Staedtetag::Kriterien() const
{
    qz::documents::Bericht_Staedtetag::Kriterien k;
    // An emptied date edit becomes a null QDate, so the report can tell "no limit given" from a
    // real day.
    k.Von = Ed_Von->text().trimmed().isEmpty() ? QDate() : Ed_Von->Date();
    k.Bis = ED_Bis->text().trimmed().isEmpty() ? QDate() : ED_Bis->Date();
    // The visible text itself is the criterion: rewording an entry of the box also changes what
    // the report receives.
    k.Raum = ED_Raum->currentText();
    k.Anrede = ED_Anrede->currentText();
    k.Name = ED_Name->text();
    k.Strasse = ED_Strasse->text();
    k.PLZ_Ort = ED_PLZ_ORT->text();
    k.Telefon = ED_Telefon->text();
    k.Telefax = ED_Telefax->text();
    k.EMail = ED_EMail->text();
    k.Einwohnerzahl = ED_Einwohnerzahl->text();
    k.Daten_Veraendert = CB_Daten->isChecked();
    k.Geeignet_Ja_Bedingt = rbGeeignetJaBedingt->isChecked();
    return k;
}

bool TForm_Statistik_Deutscher_Staedtetag::Eingaben_Pruefen()
{
    qz::documents::Bericht_Staedtetag::Kriterien k = Kriterien();
    // The questions work on the local copy k; the widgets still hold the old text until the loop
    // below.
    const bool vollstaendig = qz::documents::Bericht_Staedtetag::Kontakt_Erfragen(k);
    const std::pair<QLineEdit *, QString> felder[] = {{ED_Name, k.Name},
                                                      {ED_Telefon, k.Telefon},
                                                      {ED_Telefax, k.Telefax},
                                                      {ED_EMail, k.EMail},
                                                      {ED_Einwohnerzahl, k.Einwohnerzahl}};
    // The answers go back even when the result is false, so what the clerk has already entered is
    // kept for the next try. Just the members paired in this table are written back; a further
    // member filled by Kontakt_Erfragen needs its own pair here.
    for (const auto &[feld, wert] : felder)
        feld->setText(wert);
    return vollstaendig;
}
