/*
 * Dialogs that work out the factors in the modification row of an NHK 2000 record, together with
 * two windows that merely show a table or a notice. The row in DM_NHK2000 is the shared state:
 * edits are bound to its fields, leaving an edit looks up a coefficient or factor, and the result
 * is written back into the same row. FormShow prepares the row for editing, and done() posts it
 * through Speichern on OK. Cancel discards pending changes except in the adjustment table dialog.
 * DM_NHK2000 has to exist before a dialog is constructed, because the constructors fetch the data
 * source for their edits.
 */
#include "nhk/ui/tform_nhk2000_faktoren.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "nhk/nhk2000_rechnung.h"
#include "nhk/tdm_nachschlagelisten_nhk_2000.h"
#include "nhk/tdm_nhk2000.h"
#include "nhk/ui/nhk2000_ui_hilfen.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/text/numberformat.h"
#include "widgets/controls/ui/tcolumnliste.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

using namespace qz;
using qz::nhk2000::Zahl;

namespace {

// Precondition: DM_NHK2000 exists. The pointer is not tested here, so callers ask Faktoren_Offen
// first or test the module themselves, as Faktoren_Verwerfen does.
data::Query &Faktoren_Mod()
{
    return DM_NHK2000->IBQuery_NHK2000_MODIFIZIER();
}

data::DataSource *Faktoren_DS()
{
    return DM_NHK2000 ? DM_NHK2000->DS_NHK2000_MODIFIZIER : nullptr;
}

// The order of the tests matters: the module before its query, and the query's being active before
// the question whether it has rows. The methods below return early when this is false, so a dialog
// without a row calculates and stores nothing.
bool Faktoren_Offen()
{
    return DM_NHK2000 && Faktoren_Mod().isActive() && !Faktoren_Mod().isEmpty();
}

void Faktoren_Setze(const char *feld, double wert)
{
    // The row has to be in edit mode before a field is set. Callers can therefore write a factor
    // at any time without calling Edit_DataSet themselves, provided Faktoren_Offen holds.
    Edit_DataSet(Faktoren_Mod());
    Faktoren_Mod().fieldByName(QString::fromLatin1(feld)).setAsFloat(wert);
}

// Drops changes that were not posted. The dialogs call it on the way out for OK and Cancel alike;
// after a successful post nothing is pending, so on OK it has no effect on the stored values.
void Faktoren_Verwerfen()
{
    if (DM_NHK2000 && Faktoren_Mod().isActive() && Faktoren_Mod().isEditing())
        Faktoren_Mod().cancel();
}

bool Faktoren_Ok(int r)
{
    return r == static_cast<int>(ModalResult::Ok);
}

// Two radio buttons in a titled group; the first is checked.
QGroupBox *Faktoren_Radiogruppe(QWidget *parent, const QString &titel, const QString &a, const QString &b,
                                QRadioButton *&ra, QRadioButton *&rb)
{
    auto *gruppe = new QGroupBox(titel, parent);
    auto *l = new QHBoxLayout(gruppe);
    ra = new QRadioButton(a, gruppe);
    rb = new QRadioButton(b, gruppe);
    auto *knoepfe = new QButtonGroup(gruppe);
    knoepfe->addButton(ra);
    knoepfe->addButton(rb);
    // One button is checked from the start, so asking just one of the two with isChecked() is
    // enough to know the choice.
    ra->setChecked(true);
    l->addWidget(ra);
    l->addWidget(rb);
    return gruppe;
}

// The rows of an object-size dialog: the valued object's figure and its
// coefficient, the standard object's figure (read-only) and its
// coefficient, their fraction (shown only) and the factor.
struct Faktoren_Groesse {
    // Column names of the modification row. The dialogs fill this struct with a braced list, so
    // the order of the members is part of the interface: swapping two of them would bind edits to
    // the wrong columns without a compile error.
    const char *objekt, *objektKoeff, *standard, *standardKoeff, *faktor;
    // Read with fromUtf8 because of the umlauts and the raised digits in the units; the column
    // names above are plain ASCII and go through fromLatin1.
    const char *was; // "Wohnungsgröße", "Gebäude-Rauminhalt"
    const char *einheit;
};
// Apart from bruch, each edit is bound to a column; bruch has no field behind it and is filled by
// Faktoren_Bruch.
struct Faktoren_Groessenedits {
    QLineEdit *objekt, *objektKoeff, *standard, *standardKoeff, *bruch, *faktor;
};

// Builds the six rows and wires them: leaving the object's figure runs objektVerlassen, leaving
// either coefficient runs rechnen. The standard figure is read-only and the factor is an end
// result, so neither has a handler. A factor typed by hand thus stands until the next calculation
// overwrites it.
Faktoren_Groessenedits Faktoren_Groessenzeilen(QWidget *flaeche, QFormLayout *form, const Faktoren_Groesse &g,
                                               std::function<void()> objektVerlassen, std::function<void()> rechnen)
{
    data::DataSource *ds = Faktoren_DS();
    const auto feld = [&](const char *name, bool nurLesen, std::function<void()> verlassen) {
        return nhk2000::Feldedit(flaeche, ds, QString::fromLatin1(name), nurLesen, std::move(verlassen));
    };
    Faktoren_Groessenedits e;
    e.objekt = feld(g.objekt, false, std::move(objektVerlassen));
    // Copied and not moved, because the same handler is needed again for the standard coefficient.
    e.objektKoeff = feld(g.objektKoeff, false, rechnen);
    e.standard = feld(g.standard, true, {});
    e.standardKoeff = feld(g.standardKoeff, false, rechnen);
    e.bruch = new QLineEdit(flaeche);
    e.bruch->setReadOnly(true);
    e.faktor = feld(g.faktor, false, {});
    const QString was = QString::fromUtf8(g.was), einheit = QString::fromUtf8(g.einheit);
    const QString koeff = QStringLiteral("; Umrechnungskoeffizient");
    form->addRow(was + QStringLiteral(" (im Mittel) des Bewertungsobjekts [") + einheit + QLatin1Char(']'), e.objekt);
    form->addRow(koeff, e.objektKoeff);
    form->addRow(was + QStringLiteral(" des Standardobjekts [") + einheit + QLatin1Char(']'), e.standard);
    form->addRow(koeff, e.standardKoeff);
    form->addRow(QStringLiteral("Umrechnungskoeffizient Objekt / Standard"), e.bruch);
    form->addRow(QStringLiteral("Modifizierung aufgrund ") + was, e.faktor);
    return e;
}

// The fraction of the two coefficients as shown.
void Faktoren_Bruch(QLineEdit *bruch, double oben, double unten, int stellen)
{
    // For display: the rounding to stellen places affects this text alone, as the callers compute
    // the factor from the unrounded field values.
    bruch->setText(text::formatFixed(oben, stellen, true) + QStringLiteral(" / ")
                   + text::formatFixed(unten, stellen, true));
}

} // namespace

// Posts the modification row and tells whether the dialog may close. With no open row there is
// nothing to save, which counts as success. schreiben can set last fields just before the post,
// and zuerst names a dataset that is to be posted ahead of the row.
bool TForm_NHK2000_Faktordialog::Speichern(const std::function<void(data::DataSet &)> &schreiben, data::DataSet *zuerst)
{
    if (!Faktoren_Offen())
        return true;
    bool gespeichert = false;
    Fehler_Anzeigen([&] {
        data::Query &m = Faktoren_Mod();
        if (schreiben) {
            Edit_DataSet(m);
            schreiben(m);
        }
        // Comes before the post of the row itself: if this post throws, the modification row is
        // not posted either and stays in edit mode.
        if (zuerst)
            Post_DataSet(*zuerst);
        Post_DataSet(m);
        // Last statement on purpose: an exception anywhere above skips it, the result stays false,
        // and done() keeps the dialog open with the input still there.
        gespeichert = true;
    });
    return gespeichert;
}

// --- flat size ------------------------------------------------------------------------------------

TForm_NHK200_Moddifizierung_Wohnung::TForm_NHK200_Moddifizierung_Wohnung(QWidget *owner)
    : TForm_NHK2000_Faktordialog(owner)
{
    setObjectName(QStringLiteral("Form_NHK200_Moddifizierung_Wohnung"));
    setWindowTitle(QStringLiteral("Modifizierung aufgrund Wohnungsgröße"));
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    layout->addWidget(Faktoren_Radiogruppe(flaeche, QStringLiteral("Gebäudeart"), QStringLiteral("Einfamilienhaus"),
                                           QStringLiteral("Mehrfamilienhaus"), Radio_EFH, Radio_MFH));
    layout->addWidget(Faktoren_Radiogruppe(flaeche, QStringLiteral("Tabelle"), QStringLiteral("Standard"),
                                           QStringLiteral("Individuell"), Radio_Standard, Radio_Individuell));
    auto *form = new QFormLayout;
    const Faktoren_Groessenedits e = Faktoren_Groessenzeilen(
        flaeche, form, {"W_GM", "W_KM", "W_GS", "W_KS", "W_FAKTOR", "Wohnungsgröße", "m²"},
        [this] {
            // Looks up the coefficient for the size just entered and then moves the focus on to
            // it, so that the user can check or change the value found.
            Suche_Koeffizient(true);
            Edit_W_KM->setFocus();
        },
        [this] { Calculate(); });
    // The handler above uses Edit_W_KM, which gets its value here, after the edits were built.
    // That works because the handler runs on a focus change and not during construction.
    Edit_W_GM = e.objekt;
    Edit_W_KM = e.objektKoeff;
    Edit_W_GS = e.standard;
    Edit_W_KS = e.standardKoeff;
    Edit_Bruch = e.bruch;
    Edit_W_FAKTOR = e.faktor;
    layout->addLayout(form);
    auto *tabelle = new QPushButton(QStringLiteral("&Tabelle"), flaeche);
    layout->addWidget(tabelle, 0, Qt::AlignLeft);
    Hauptlayout->insertWidget(0, flaeche, 1);
    // Connected to clicked and not to toggled: setChecked() in FormShow does not emit clicked, so
    // setting the stored choice there starts no lookup of its own.
    for (QRadioButton *r : {Radio_EFH, Radio_MFH, Radio_Standard, Radio_Individuell})
        connect(r, &QRadioButton::clicked, this, [this] { Suche_Koeffizient(false); });
    connect(tabelle, &QPushButton::clicked, this, [this] { Zeige_Tabelle(); });
}

void TForm_NHK200_Moddifizierung_Wohnung::FormShow()
{
    TForm_StdDlg::FormShow();
    if (!Faktoren_Offen())
        return;
    data::Query &m = Faktoren_Mod();
    // The caller sets Wohnungsgroesse_Standard before showing the dialog; the value replaces W_GS
    // at each opening. The call also puts the row into edit mode, which the direct write to W_ART
    // below relies on.
    Faktoren_Setze("W_GS", Wohnungsgroesse_Standard);
    data::Query &nhk = DM_NHK2000->IBQuery_NHK_2000();
    // For a record of the multi-family group W_ART is forced to 0, and 0 checks Radio_MFH below,
    // so a stored 1 does not survive the opening. For other usage groups the stored W_ART decides.
    // The comparison needs the exact text of the group.
    if (nhk.isActive() && !nhk.isEmpty()
        && nhk.fieldByName(QStringLiteral("NUTZUNGSGRUPPE")).asString()
               == QStringLiteral("Mehrfamilien-Wohnhäuser (MFH)"))
        m.fieldByName(QStringLiteral("W_ART")).setAsInteger(0);
    (Zahl(m, QStringLiteral("W_ART")) != 0 ? Radio_EFH : Radio_MFH)->setChecked(true);
    (Zahl(m, QStringLiteral("W_STD_TABELLE")) != 0 ? Radio_Standard : Radio_Individuell)->setChecked(true);
    // Needs the radio buttons set above, since they choose table and column. With false it fills
    // the coefficient of the standard size; the one of the valued object keeps its stored value
    // until its size edit is left.
    Suche_Koeffizient(false);
    Edit_W_GM->setFocus();
}

// Finds the conversion coefficient for one of the two flat sizes. All rows of the chosen table are
// read into a list of size and coefficient, with the size taken from the column EFH or MFH, and
// Wohnungskoeffizient derives the result from that list. Objekt selects the pair W_GM and W_KM,
// otherwise W_GS and W_KS are used.
void TForm_NHK200_Moddifizierung_Wohnung::Suche_Koeffizient(bool Objekt)
{
    if (!Faktoren_Offen() || !DM_Nachschlagelisten_NHK_2000)
        return;
    data::Query &m = Faktoren_Mod();
    const bool efh = Radio_EFH->isChecked();
    std::vector<nhk2000::Wohnungszeile> zeilen;
    Fehler_Anzeigen([&] {
        DM_Nachschlagelisten_NHK_2000->Open_Wohnungsgroessen(efh, Radio_Standard->isChecked());
        data::Query &t = DM_Nachschlagelisten_NHK_2000->IBQuery_WHN_GR();
        const QString spalte = efh ? QStringLiteral("EFH") : QStringLiteral("MFH");
        for (data::Walk walk(t); !t.eof(); t.next())
            zeilen.push_back({Zahl(t, spalte), Zahl(t, QStringLiteral("KOEFF"))});
    });
    // Stands outside the block above, so the table is closed even if opening or reading it failed
    // and the error was shown.
    DM_Nachschlagelisten_NHK_2000->Close_Wohnungsgroessen();
    const double x = Zahl(m, Objekt ? QStringLiteral("W_GM") : QStringLiteral("W_GS"));
    const std::optional<double> k = nhk2000::Wohnungskoeffizient(zeilen, x);
    // Without a result the old coefficient stays in the record. The user is told so for the valued
    // object's size, which he entered himself, but not for the given standard size.
    if (k)
        Faktoren_Setze(Objekt ? "W_KM" : "W_KS", *k);
    else if (Objekt)
        nhk2000::Info(QStringLiteral("Ein Umrechnungskoeffizient für die angegebene Wohnungsgröße ist mit Hilfe der "
                                     "Umrechnungstabelle nicht ableitbar."));
    // Runs in either case, so that fraction and factor match the coefficients now in the record.
    Calculate();
}

// Takes both coefficients from the record and not from the edits, hence the fields must be written
// before the call. The result replaces whatever W_FAKTOR held.
void TForm_NHK200_Moddifizierung_Wohnung::Calculate()
{
    if (!Faktoren_Offen())
        return;
    data::Query &m = Faktoren_Mod();
    const double km = Zahl(m, QStringLiteral("W_KM")), ks = Zahl(m, QStringLiteral("W_KS"));
    Faktoren_Bruch(Edit_Bruch, km, ks, 2);
    Faktoren_Setze("W_FAKTOR", nhk2000::Wohnungsfaktor(km, ks));
}

void TForm_NHK200_Moddifizierung_Wohnung::Zeige_Tabelle()
{
    if (!DM_Nachschlagelisten_NHK_2000)
        return;
    Fehler_Anzeigen([this] {
        DM_Nachschlagelisten_NHK_2000->Open_Wohnungsgroessen_Tabelle(Radio_Standard->isChecked());
        // Declared before the window, so it is destroyed after it: the grid never refers to a
        // source that is already gone.
        data::DataSource quelle(&DM_Nachschlagelisten_NHK_2000->IBQuery_WHN_GR());
        TForm_NHK2000_Wohnung_Nachschlag fenster(this);
        fenster.DBGrid1->setDataSource(&quelle);
        fenster.DBGrid1->setColumnLayout({{QStringLiteral("EFH"), 130, QStringLiteral("Einfamilienhaus [m²]")},
                                          {QStringLiteral("MFH"), 130, QStringLiteral("Mehrfamilienhaus [m²]")},
                                          {QStringLiteral("KOEFF"), 90, QStringLiteral("Koeffizient")}});
        fenster.exec();
        fenster.DBGrid1->setDataSource(nullptr);
    });
    // Suche_Koeffizient uses the same query for its own selection, so the table view closes it
    // again when the modal window is done, also after an error.
    DM_Nachschlagelisten_NHK_2000->Close_Wohnungsgroessen();
}

// On OK the radio choices go into the row together with the post; Mehrfamilienhaus with the
// standard table, for example, stores W_ART 0 and W_STD_TABELLE 1. If the post fails, the early
// return skips the base class and the dialog stays open.
void TForm_NHK200_Moddifizierung_Wohnung::done(int r)
{
    if (Faktoren_Ok(r) && !Speichern([this](data::DataSet &m) {
            m.fieldByName(QStringLiteral("W_STD_TABELLE")).setAsInteger(Radio_Standard->isChecked() ? 1 : 0);
            m.fieldByName(QStringLiteral("W_ART")).setAsInteger(Radio_EFH->isChecked() ? 1 : 0);
        }))
        return;
    Faktoren_Verwerfen();
    TForm_StdDlg::done(r);
}

// A bare frame around a grid. The caller assigns source and columns and must detach the source
// again; editing is switched off and Cancel is hidden, as there is nothing to take back.
TForm_NHK2000_Wohnung_Nachschlag::TForm_NHK2000_Wohnung_Nachschlag(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_NHK2000_Wohnung_Nachschlag"));
    setWindowTitle(QStringLiteral("Tabelle der Umrechnungskoeffizienten"));
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    DBGrid1 = new data::DBTableView(flaeche);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DBGrid1, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    Button_Cancel->hide();
    resize(420, 420);
}

// --- building volume ---------------------------------------------------------------------------------

TForm_NHK200_Moddifizierung_BRI::TForm_NHK200_Moddifizierung_BRI(QWidget *owner)
    : TForm_NHK2000_Faktordialog(owner)
{
    setObjectName(QStringLiteral("Form_NHK200_Moddifizierung_BRI"));
    setWindowTitle(QStringLiteral("Modifizierung aufgrund Gebäude-Rauminhalt"));
    auto *flaeche = new QWidget(this);
    auto *form = new QFormLayout(flaeche);
    const Faktoren_Groessenedits e = Faktoren_Groessenzeilen(
        flaeche, form,
        {"W_BRI_M", "W_BRI_M_KOEFF", "W_BRI_STD", "W_BRI_STD_KOEFF", "W_BRI_FAKTOR", "Gebäude-Rauminhalt", "m³"},
        [this] {
            // Same path as for the flat size: the coefficient of the volume just entered is
            // fetched first, then the focus moves to it.
            Koeffizient(true);
            Edit_W_BRI_M_KOEFF->setFocus();
        },
        [this] { Calculate(); });
    Edit_W_BRI_M = e.objekt;
    Edit_W_BRI_M_KOEFF = e.objektKoeff;
    Edit_W_BRI_STD = e.standard;
    Edit_W_BRI_STD_KOEFF = e.standardKoeff;
    Edit_Bruch = e.bruch;
    Edit_W_BRI_FAKTOR = e.faktor;
    Hauptlayout->insertWidget(0, flaeche, 1);
}

void TForm_NHK200_Moddifizierung_BRI::FormShow()
{
    TForm_StdDlg::FormShow();
    if (!Faktoren_Offen())
        return;
    data::Query &m = Faktoren_Mod();
    // Edit mode comes first, because the fields below are set directly and not through
    // Faktoren_Setze.
    Edit_DataSet(m);
    // The volume handed over is a mere suggestion for an empty field. With Bruttorauminhalt 800 an
    // empty W_BRI_M becomes 800, whereas a stored 750 stays 750; a volume of zero counts as
    // unknown and leaves the field empty.
    if (m.fieldByName(QStringLiteral("W_BRI_M")).isNull() && !Ist_Null(Bruttorauminhalt))
        m.fieldByName(QStringLiteral("W_BRI_M")).setAsFloat(Bruttorauminhalt);
    // In contrast to the object's volume, the standard volume is replaced at each opening, so
    // BRI_Standard has to be set before the dialog is shown.
    m.fieldByName(QStringLiteral("W_BRI_STD")).setAsFloat(BRI_Standard);
    Koeffizient(false);
    Edit_W_BRI_M->setFocus();
}

// Needs no table: Volumenkoeffizient gets nothing but the volume. If it yields no value, the
// coefficient already in the record is kept without a message, and the factor is calculated from
// that.
void TForm_NHK200_Moddifizierung_BRI::Koeffizient(bool Objekt)
{
    if (!Faktoren_Offen())
        return;
    const std::optional<double> k = nhk2000::Volumenkoeffizient(
        Zahl(Faktoren_Mod(), Objekt ? QStringLiteral("W_BRI_M") : QStringLiteral("W_BRI_STD")));
    if (k)
        Faktoren_Setze(Objekt ? "W_BRI_M_KOEFF" : "W_BRI_STD_KOEFF", *k);
    Calculate();
}

void TForm_NHK200_Moddifizierung_BRI::Calculate()
{
    if (!Faktoren_Offen())
        return;
    data::Query &m = Faktoren_Mod();
    const double km = Zahl(m, QStringLiteral("W_BRI_M_KOEFF")), ks = Zahl(m, QStringLiteral("W_BRI_STD_KOEFF"));
    // Three decimal places here, against two for the flat size.
    Faktoren_Bruch(Edit_Bruch, km, ks, 3);
    Faktoren_Setze("W_BRI_FAKTOR", nhk2000::Volumenfaktor(km, ks));
}

// A failed post on OK returns before the base class is reached and leaves the dialog open. In the
// other cases pending changes are dropped and the dialog closes.
void TForm_NHK200_Moddifizierung_BRI::done(int r)
{
    if (Faktoren_Ok(r) && !Speichern())
        return;
    Faktoren_Verwerfen();
    TForm_StdDlg::done(r);
}

// --- adjustment table ----------------------------------------------------------------------------------

TForm_NHK200_Modifizierung_TAB::TForm_NHK200_Modifizierung_TAB(QWidget *owner)
    : TForm_NHK2000_Faktordialog(owner)
{
    setObjectName(QStringLiteral("Form_NHK200_Modifizierung_TAB"));
    setWindowTitle(QStringLiteral("Modifizierung"));
    auto *flaeche = new QWidget(this);
    auto *form = new QFormLayout(flaeche);
    Label_Ueberschrift = new QLabel(flaeche);
    form->addRow(QStringLiteral("Interpolationsfunktion für:"), Label_Ueberschrift);
    form->addRow(new QLabel(QStringLiteral("tabellierte Werte:"), flaeche),
                 new QLabel(QStringLiteral("Faktor"), flaeche));
    const QString zeilen[3] = {QStringLiteral("Von"), QString(), QStringLiteral("Bis")};
    // Index 0 is the lower point, 1 the middle one, which has no caption, and 2 the upper one.
    // FormShow fills the labels in the same order, so both loops have to change together.
    for (int i = 0; i < 3; ++i) {
        Label_Werte[i] = new QLabel(flaeche);
        Label_Faktoren[i] = new QLabel(flaeche);
        auto *zeile = new QWidget(flaeche);
        auto *zeilenLayout = new QHBoxLayout(zeile);
        zeilenLayout->setContentsMargins(0, 0, 0, 0);
        zeilenLayout->addWidget(new QLabel(zeilen[i], zeile));
        zeilenLayout->addWidget(Label_Werte[i], 1);
        form->addRow(zeile, Label_Faktoren[i]);
    }
    data::DataSource *ds = Faktoren_DS();
    Edit_W_TAB_AKTUELL =
        nhk2000::Feldedit(flaeche, ds, QStringLiteral("W_TAB_AKTUELL"), false, [this] { Calculate(); });
    Edit_W_TAB_FAKTOR = nhk2000::Feldedit(flaeche, ds, QStringLiteral("W_TAB_FAKTOR"));
    form->addRow(QStringLiteral("Bewertungsobjekt"), Edit_W_TAB_AKTUELL);
    form->addRow(QStringLiteral("Faktor"), Edit_W_TAB_FAKTOR);
    Hauptlayout->insertWidget(0, flaeche, 1);
}

void TForm_NHK200_Modifizierung_TAB::FormShow()
{
    TForm_StdDlg::FormShow();
    if (DM_Nachschlagelisten_NHK_2000) {
        data::Query &a = DM_Nachschlagelisten_NHK_2000->IBQuery_Anpassung();
        // The dialog does not open the adjustment query itself; the caller has to have it open on
        // the wanted row. Otherwise heading and table values remain blank.
        if (a.isActive() && !a.isEmpty()) {
            const QString einheit = a.fieldByName(QStringLiteral("EINHEIT")).asString();
            Label_Ueberschrift->setText(a.fieldByName(QStringLiteral("UEBERSCHRIFT")).asString());
            const char *werte[3] = {"VON_WERT", "MITTE_WERT", "BIS_WERT"};
            const char *faktoren[3] = {"VON_FAKTOR", "MITTE_FAKTOR", "BIS_FAKTOR"};
            for (int i = 0; i < 3; ++i) {
                Label_Werte[i]->setText(text::formatFixed(Zahl(a, QString::fromLatin1(werte[i])), 2, true)
                                        + QLatin1Char(' ') + einheit);
                Label_Faktoren[i]->setText(text::formatFixed(Zahl(a, QString::fromLatin1(faktoren[i])), 3, true));
            }
        }
    }
    if (Faktoren_Offen())
        Edit_DataSet(Faktoren_Mod());
    // The factor is worked out again at each opening, so a stored W_TAB_FAKTOR is replaced at once
    // and the notice about extrapolation can appear before the user has entered anything.
    Calculate();
}

// Passes the three tabulated points and the value of the valued object to Berechne_Tabellenfaktor
// and stores the factor it returns. It runs on opening and whenever the object's value is left.
void TForm_NHK200_Modifizierung_TAB::Calculate()
{
    if (!Faktoren_Offen() || !DM_Nachschlagelisten_NHK_2000)
        return;
    data::Query &a = DM_Nachschlagelisten_NHK_2000->IBQuery_Anpassung();
    nhk2000::Anpassungszeile z;
    // The braces follow the member order of Anpassungszeile: first the three values, then the
    // three factors. Without an open row z keeps its defaults and the calculation runs with those.
    if (a.isActive() && !a.isEmpty())
        z = {Zahl(a, QStringLiteral("VON_WERT")),     Zahl(a, QStringLiteral("MITTE_WERT")),
             Zahl(a, QStringLiteral("BIS_WERT")),     Zahl(a, QStringLiteral("VON_FAKTOR")),
             Zahl(a, QStringLiteral("MITTE_FAKTOR")), Zahl(a, QStringLiteral("BIS_FAKTOR"))};
    const nhk2000::Tabellenfaktor t =
        nhk2000::Berechne_Tabellenfaktor(z, Zahl(Faktoren_Mod(), QStringLiteral("W_TAB_AKTUELL")));
    // The notice is information and no refusal; the extrapolated factor is stored all the same.
    if (t.extrapoliert)
        nhk2000::Info(QStringLiteral("Der Faktor wurde mittels Extrapolation ermittelt. "));
    Faktoren_Setze("W_TAB_FAKTOR", t.faktor);
}

void TForm_NHK200_Modifizierung_TAB::done(int r)
{
    // Cancel keeps the values in the unposted record; the overview uses them
    if (Faktoren_Ok(r) && !Speichern())
        return;
    TForm_StdDlg::done(r);
}

// --- federal state and municipality size -------------------------------------------------------------

TForm_NHK2000_Modifizierung_Edit::TForm_NHK2000_Modifizierung_Edit(qz::Dienste &dienste, QWidget *owner)
    : TForm_NHK2000_Faktordialog(owner)
    , m_dienste(dienste)
{
    // One dialog for two tasks: the controls for federal state and for municipality size are all
    // built here, and FormShow shows the set that the flag Bundesland selects. The caller sets
    // that flag before showing the dialog.
    setObjectName(QStringLiteral("Form_NHK2000_Modifizierung_Edit"));
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    layout->addWidget(Faktoren_Radiogruppe(flaeche, QStringLiteral("Tabelle"), QStringLiteral("Standard"),
                                           QStringLiteral("Individuell"), Radio_Standard, Radio_Individuell));
    auto *form = new QFormLayout;
    data::DataSource *ds = Faktoren_DS();
    DBLookupComboBox_Bundesland = new QComboBox(flaeche);
    DBLookupComboBox_Bundesland->setObjectName(QStringLiteral("DBLookupComboBox_Bundesland"));
    DBLookupComboBox_Bundesland->setEditable(true);
    // Hooked in before bind() on the next line, so that on leaving the box the binding writes
    // BNDL_BEZ first and Bundesland_Verlassen then reads the new name from the record.
    nhk2000::Beim_Verlassen(DBLookupComboBox_Bundesland, [this] { Bundesland_Verlassen(); });
    data::DataBinding::bind(DBLookupComboBox_Bundesland, ds, QStringLiteral("BNDL_BEZ"));
    Label_Gemeinde = new QLabel(QStringLiteral("Gemeinde"), flaeche);
    Edit_GEM_BEZ = nhk2000::Feldedit(flaeche, ds, QStringLiteral("GEM_BEZ"));
    Label_Groesse = new QLabel(QStringLiteral("Gemeindegröße"), flaeche);
    ComboEdit_Groesse = nhk2000::Auswahlfeld(flaeche, m_dienste.Datenbank, ds, "GEM_GROESSE", 500);
    ComboEdit_Groesse->setObjectName(QStringLiteral("ComboEdit_Groesse"));
    // Leaving the size field derives the factor from it and puts the focus on that factor, where
    // the user can still overwrite it.
    ComboEdit_Groesse->OnExit = [this](QObject *) {
        Ermittle_Gemeindefaktor();
        Edit_Faktor_Gemeinde->setFocus();
    };
    Edit_Faktor_Bundesland = nhk2000::Feldedit(flaeche, ds, QStringLiteral("BNDL_FAKTOR"));
    Edit_Faktor_Gemeinde = nhk2000::Feldedit(flaeche, ds, QStringLiteral("GEM_FAKTOR"));
    form->addRow(QStringLiteral("Bundesland"), DBLookupComboBox_Bundesland);
    form->addRow(Label_Gemeinde, Edit_GEM_BEZ);
    form->addRow(Label_Groesse, ComboEdit_Groesse);
    auto *faktoren = new QHBoxLayout;
    faktoren->addWidget(Edit_Faktor_Bundesland);
    faktoren->addWidget(Edit_Faktor_Gemeinde);
    form->addRow(QStringLiteral("Faktor"), faktoren);
    layout->addLayout(form);
    Hauptlayout->insertWidget(0, flaeche, 1);
    // A click switches between standard and individual table and reloads the list. The factor in
    // the record is not touched by this; it changes when the state or size field is left.
    for (QRadioButton *r : {Radio_Standard, Radio_Individuell})
        connect(r, &QRadioButton::clicked, this, [this] { Fehler_Anzeigen([this] { Oeffne_Tabelle(); }); });
}

void TForm_NHK2000_Modifizierung_Edit::FormShow()
{
    TForm_StdDlg::FormShow();
    if (!Faktoren_Offen())
        return;
    data::Query &m = Faktoren_Mod();
    Edit_DataSet(m);
    setWindowTitle(Bundesland ? QStringLiteral("Modifizierung aufgrund Bundesland")
                              : QStringLiteral("Modifizierung aufgrund Gemeindegröße"));
    DBLookupComboBox_Bundesland->setVisible(Bundesland);
    DBLookupComboBox_Bundesland->setEnabled(Bundesland);
    for (QWidget *w : {static_cast<QWidget *>(Label_Gemeinde), static_cast<QWidget *>(Edit_GEM_BEZ),
                       static_cast<QWidget *>(Label_Groesse), static_cast<QWidget *>(ComboEdit_Groesse)})
        w->setVisible(!Bundesland);
    ComboEdit_Groesse->setEnabled(!Bundesland);
    Edit_Faktor_Bundesland->setVisible(Bundesland);
    Edit_Faktor_Gemeinde->setVisible(!Bundesland);
    // Each of the two tasks remembers its table choice in a column of its own; any value other
    // than 0 means the standard table.
    const double std = Zahl(m, Bundesland ? QStringLiteral("BNDL_STD_TABELLE") : QStringLiteral("GEM_STD_TABELLE"));
    (std != 0 ? Radio_Standard : Radio_Individuell)->setChecked(true);
    // Must follow the setting of the radio buttons, because Oeffne_Tabelle asks Radio_Standard
    // which table to open.
    Oeffne_Tabelle();
    (Bundesland ? static_cast<QWidget *>(DBLookupComboBox_Bundesland) : Edit_GEM_BEZ)->setFocus();
}

// Opens the factor table that fits the flag and the radio choice, then refreshes the matching
// list. The query stays open afterwards, since Bundesland_Verlassen and Ermittle_Gemeindefaktor
// search it later; done() closes it.
void TForm_NHK2000_Modifizierung_Edit::Oeffne_Tabelle()
{
    if (!DM_Nachschlagelisten_NHK_2000)
        return;
    DM_Nachschlagelisten_NHK_2000->Open_Regionalfaktoren(Bundesland, Radio_Standard->isChecked());
    if (!Bundesland) {
        // the size list reads its table itself, in the order of SORT_ORDER
        ComboEdit_Groesse->SetIB_TableName(Radio_Standard->isChecked() ? QStringLiteral("N_NHK2000_GEMEINDE_STD")
                                                                       : QStringLiteral("N_NHK2000_GEMEINDE_IND"));
        return;
    }
    data::Query &t = DM_Nachschlagelisten_NHK_2000->IBQuery_Modifizierung_Edit();
    // Kept aside because clear() below also empties the edit line. It is put back at the end even
    // if the new table has no such entry, so a name typed freely is not lost by changing the
    // table.
    const QString text = DBLookupComboBox_Bundesland->currentText();
    // Without the blocker, emptying and refilling the list would send change signals, as if the
    // user had chosen something.
    const QSignalBlocker sperre(DBLookupComboBox_Bundesland);
    DBLookupComboBox_Bundesland->clear();
    for (data::Walk walk(t); !t.eof(); t.next())
        DBLookupComboBox_Bundesland->addItem(t.fieldByName(QStringLiteral("BEZ")).asString());
    DBLookupComboBox_Bundesland->setEditText(text);
}

// Takes over the factor of the state named in the record. The name has to match BEZ exactly and
// the first match wins. A name that is not in the table leaves BNDL_FAKTOR as it is, so a state of
// the user's own can carry a factor of his own.
void TForm_NHK2000_Modifizierung_Edit::Bundesland_Verlassen()
{
    if (!Faktoren_Offen() || !DM_Nachschlagelisten_NHK_2000)
        return;
    data::Query &t = DM_Nachschlagelisten_NHK_2000->IBQuery_Modifizierung_Edit();
    if (!t.isActive())
        return;
    const QString land = Faktoren_Mod().fieldByName(QStringLiteral("BNDL_BEZ")).asString();
    for (data::Walk walk(t); !t.eof(); t.next()) {
        if (t.fieldByName(QStringLiteral("BEZ")).asString() == land) {
            Faktoren_Setze("BNDL_FAKTOR", Zahl(t, QStringLiteral("FAKTOR")));
            return;
        }
    }
}

// Turns the size entered into a factor. The rows hold the size as text in BEZ, so Gemeindestufen
// first makes numeric steps of them, and Gemeindefaktor_Begrenzt then picks the factor for
// GEM_GROESSE. If it finds none, GEM_FAKTOR keeps its value.
void TForm_NHK2000_Modifizierung_Edit::Ermittle_Gemeindefaktor()
{
    if (!Faktoren_Offen() || !DM_Nachschlagelisten_NHK_2000)
        return;
    data::Query &t = DM_Nachschlagelisten_NHK_2000->IBQuery_Modifizierung_Edit();
    if (!t.isActive())
        return;
    std::vector<std::pair<QString, double>> zeilen;
    for (data::Walk walk(t); !t.eof(); t.next())
        zeilen.emplace_back(t.fieldByName(QStringLiteral("BEZ")).asString(), Zahl(t, QStringLiteral("FAKTOR")));
    QStringList ungueltig;
    const auto stufen = nhk2000::Gemeindestufen(zeilen, &ungueltig);
    // An entry such as "klein" is no whole number: it is named in the message and passed over,
    // while the remaining rows are still used.
    if (!ungueltig.isEmpty())
        nhk2000::Info(QStringLiteral("Die Tabelle der Gemeindegrößen enthält Einträge, die keine ganze Zahl sind; sie "
                                     "werden übergangen:\n")
                      + ungueltig.join(QStringLiteral(", ")));
    const std::optional<double> f =
        nhk2000::Gemeindefaktor_Begrenzt(stufen, Zahl(Faktoren_Mod(), QStringLiteral("GEM_GROESSE")));
    if (f)
        Faktoren_Setze("GEM_FAKTOR", *f);
}

void TForm_NHK2000_Modifizierung_Edit::done(int r)
{
    if (Faktoren_Ok(r) && Faktoren_Offen()) {
        // Asked for the municipality size alone. An empty field reads as 0 and so leads to the
        // question too, whereas a size of 1 passes. Any answer but Yes returns to the size field
        // with nothing posted.
        if (!Bundesland && Zahl(Faktoren_Mod(), QStringLiteral("GEM_GROESSE")) < 1
            && !nhk2000::Frage(QStringLiteral("Sie haben die Gemeindegröße mit 0 eingegeben. Wollen Sie trotzdem "
                                              "fortfahren?"))) {
            ComboEdit_Groesse->setFocus();
            return;
        }
        // Writes the table choice into the column of the task at hand; the flag of the other task
        // is left alone.
        if (!Speichern([this](data::DataSet &m) {
                m.fieldByName(Bundesland ? QStringLiteral("BNDL_STD_TABELLE") : QStringLiteral("GEM_STD_TABELLE"))
                    .setAsInteger(Radio_Standard->isChecked() ? 1 : 0);
            }))
            return;
    }
    Faktoren_Verwerfen();
    // Reached when the dialog really closes, on OK as well as on Cancel. The early returns above
    // leave the table open, because the dialog goes on using it.
    if (DM_Nachschlagelisten_NHK_2000)
        DM_Nachschlagelisten_NHK_2000->Close_Regionalfaktoren();
    TForm_StdDlg::done(r);
}

// --- district ----------------------------------------------------------------------------------------------

TForm_Nhk_2000_Hinweis::TForm_Nhk_2000_Hinweis(QWidget *owner)
    : TForm_StdDlg(owner)
{
    // A notice with fixed text that neither reads nor changes data; it offers no Cancel and no
    // help button.
    setObjectName(QStringLiteral("Form_Nhk_2000_Hinweis"));
    setWindowTitle(QStringLiteral("Hinweis"));
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    auto *kopf = new QLabel(QStringLiteral("<b>Regionale Korrekturfaktoren für die Normalherstellungskosten 2000</b>"
                                           "<br>nach Kreisen geordnet."),
                            flaeche);
    layout->addWidget(kopf);
    auto *text = new QPlainTextEdit(flaeche);
    text->setReadOnly(true);
    text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffe1; }"));
    text->setPlainText(QStringLiteral(
        "Die Korrekturfaktoren nach Kreisen wurden von einem Versicherer für interne Zwecke unter starker Glättung "
        "abgeleitet. Sie weichen zum Teil erheblich von den in den WertR empfohlenen Faktoren nach Bundesland und "
        "Gemeindegröße ab.\n\nSie werden angeboten, um die Unsicherheit der regionalen Baupreisdaten aufzuzeigen, und "
        "als alternative Faktoren.\n\nGutachterausschüsse und Sachverständige müssen vor Ort prüfen, welche Faktoren "
        "anzuwenden sind."));
    layout->addWidget(text, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    Button_Cancel->hide();
    BitBtn_Std_Help->hide();
    resize(460, 320);
}

TForm_Nhk2000_Landkreis::TForm_Nhk2000_Landkreis(qz::Dienste &dienste, QWidget *owner)
    : TForm_NHK2000_Faktordialog(owner)
    , m_dienste(dienste)
{
    setObjectName(QStringLiteral("Form_Nhk2000_Landkreis"));
    setWindowTitle(QStringLiteral("Landkreis/kreisfreie Stadt"));
    auto *flaeche = new QWidget(this);
    auto *form = new QFormLayout(flaeche);
    data::DataSource *ds = Faktoren_DS();
    DBLookupComboBox_Landkreis = new QComboBox(flaeche);
    DBLookupComboBox_Landkreis->setObjectName(QStringLiteral("DBLookupComboBox_Landkreis"));
    DBLookupComboBox_Landkreis->setEditable(true);
    // Installed before the binding here too, so Landkreis_Verlassen sees the district just entered
    // and not the previous one.
    nhk2000::Beim_Verlassen(DBLookupComboBox_Landkreis, [this] { Landkreis_Verlassen(); });
    data::DataBinding::bind(DBLookupComboBox_Landkreis, ds, QStringLiteral("LANDKREIS_BEZ"));
    Edit_LANDKREIS_FAKTOR = nhk2000::Feldedit(flaeche, ds, QStringLiteral("LANDKREIS_FAKTOR"));
    form->addRow(QStringLiteral("Landkreis/kreisfreie Stadt"), DBLookupComboBox_Landkreis);
    form->addRow(QStringLiteral("Faktor"), Edit_LANDKREIS_FAKTOR);
    Hauptlayout->insertWidget(0, flaeche, 1);
}

TForm_Nhk2000_Landkreis::~TForm_Nhk2000_Landkreis() = default;

void TForm_Nhk2000_Landkreis::FormShow()
{
    TForm_StdDlg::FormShow();
    if (!Faktoren_Offen())
        return;
    Fehler_Anzeigen([this] {
        data::Query &m = Faktoren_Mod();
        Edit_DataSet(m);
        // The dialog has a query of its own for the district table. It stays open after the list
        // is filled, as Landkreis_Verlassen looks up the factors in it, and done() closes it.
        m_kreise = m_dienste.Datenbank.Create_IBQuery();
        m_kreise->sql().setText(QStringLiteral("SELECT BEZ, FAKTOR FROM N_NHK2000_KREISFAKTOR ORDER BY BEZ"));
        m_kreise->open();
        const QSignalBlocker sperre(DBLookupComboBox_Landkreis);
        // Read before the list is cleared, then put back as the edit text, so that a stored
        // district stays visible even if the table does not contain it.
        const QString bisher = m.fieldByName(QStringLiteral("LANDKREIS_BEZ")).asString();
        DBLookupComboBox_Landkreis->clear();
        for (data::Walk walk(*m_kreise); !m_kreise->eof(); m_kreise->next())
            DBLookupComboBox_Landkreis->addItem(m_kreise->fieldByName(QStringLiteral("BEZ")).asString());
        DBLookupComboBox_Landkreis->setEditText(bisher);
        // The loop has moved through the rows; the default below needs the first one.
        m_kreise->first();
        // A record without a district gets the first one in alphabetical order along with its
        // factor, so name and factor start out as a matching pair. A record that already names a
        // district keeps its stored factor, and an empty table sets nothing.
        if (m.fieldByName(QStringLiteral("LANDKREIS_BEZ")).asString().isEmpty() && !m_kreise->isEmpty()) {
            m.fieldByName(QStringLiteral("LANDKREIS_BEZ"))
                .setAsString(m_kreise->fieldByName(QStringLiteral("BEZ")).asString());
            m.fieldByName(QStringLiteral("LANDKREIS_FAKTOR")).setAsFloat(Zahl(*m_kreise, QStringLiteral("FAKTOR")));
        }
    });
}

// Searches for the exact name and copies its factor. With a name that is not in the table the loop
// ends without a write, and the factor in the record stays for the user to adjust.
void TForm_Nhk2000_Landkreis::Landkreis_Verlassen()
{
    if (!Faktoren_Offen() || !m_kreise || !m_kreise->isActive())
        return;
    const QString kreis = Faktoren_Mod().fieldByName(QStringLiteral("LANDKREIS_BEZ")).asString();
    for (data::Walk walk(*m_kreise); !m_kreise->eof(); m_kreise->next()) {
        if (m_kreise->fieldByName(QStringLiteral("BEZ")).asString() == kreis) {
            Faktoren_Setze("LANDKREIS_FAKTOR", Zahl(*m_kreise, QStringLiteral("FAKTOR")));
            return;
        }
    }
}

void TForm_Nhk2000_Landkreis::done(int r)
{
    if (Faktoren_Ok(r) && !Speichern())
        return;
    Faktoren_Verwerfen();
    // The query is missing if FormShow found no open row and returned before creating it.
    if (m_kreise)
        m_kreise->close();
    TForm_StdDlg::done(r);
}

// --- other factors --------------------------------------------------------------------------------------

TForm_NHK2000_Sonstige::TForm_NHK2000_Sonstige(qz::Dienste &dienste, QWidget *owner)
    : TForm_NHK2000_Faktordialog(owner)
    , m_spalteBez(std::make_unique<TColumn>())
    , m_dienste(dienste)
{
    setObjectName(QStringLiteral("Form_NHK2000_Sonstige"));
    setWindowTitle(QStringLiteral("sonstige Modifizierungen zum Grundwert NHK 2000"));
    setProperty("HelpContext", 102930);
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    data::DataSource *zeilen = DM_NHK2000 ? DM_NHK2000->DS_NHK2000_SONSTIGE : nullptr;
    const nhk2000::Sonstige_Zeilen raster = nhk2000::Sonstige_Raster(*this, layout, zeilen, *m_spalteBez,
                                                                     QStringLiteral("sonstige Modifizierung aufgrund"));
    DBNavigator1 = raster.Navigator;
    DBGrid1 = raster.Grid;
    auto *unten = new QFormLayout;
    // Read-only: this dialog does not calculate the product itself, it shows what S_FAKTOR of the
    // modification row holds.
    Edit_S_FAKTOR = nhk2000::Feldedit(flaeche, Faktoren_DS(), QStringLiteral("S_FAKTOR"), true);
    unten->addRow(QStringLiteral("Faktorprodukt"), Edit_S_FAKTOR);
    layout->addLayout(unten);
    auto *assistent = new QPushButton(QStringLiteral("&Tabellenassistent"), flaeche);
    layout->addWidget(assistent, 0, Qt::AlignLeft);
    Hauptlayout->insertWidget(0, flaeche, 1);
    resize(480, 400);
    connect(assistent, &QPushButton::clicked, this, [this] {
        // The assistant edits the same rows through the same data source, so its entries show up
        // in this grid without any copying.
        TForm_NHK2000_Sonstige_Edit fenster(m_dienste, this);
        fenster.exec();
    });
    // leaving the grid posts the current row
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *alt, QWidget *neu) {
        // Acts when the focus goes from inside the grid to a place outside it. A cell editor is a
        // descendant of the grid, so moving between cells does not post. A null neu, as when the
        // application loses the focus, counts as leaving.
        if (alt && (alt == DBGrid1 || DBGrid1->isAncestorOf(alt))
            && !(neu && (neu == DBGrid1 || DBGrid1->isAncestorOf(neu))) && DM_NHK2000)
            Fehler_Anzeigen([] { Post_DataSet(DM_NHK2000->IBQuery_NHK2000_SONSTIGE()); });
    });
}

void TForm_NHK2000_Sonstige::FormShow()
{
    TForm_StdDlg::FormShow();
    if (!Faktoren_Offen())
        return;
    Fehler_Anzeigen([this] {
        Edit_DataSet(Faktoren_Mod());
        DM_NHK2000->Open_Sonstige();
        // Set once the rows are open and reset in done() before they are closed, so the value 1
        // spans the time in which this dialog works on them.
        DM_NHK2000->Sonstige_Tag = 1;
        DM_NHK2000->IBQuery_NHK2000_SONSTIGE().first();
        // the pick list of the BEZ column: the catalogue
        m_spalteBez->PickList.clear();
        if (DM_Nachschlagelisten_NHK_2000)
            nhk2000::Auswahlliste_Fuellen(*m_spalteBez, DM_Nachschlagelisten_NHK_2000->IBQuery_NHK2000_Sonstige());
    });
}

TForm_NHK2000_Sonstige::~TForm_NHK2000_Sonstige()
{
    // Counterpart of Grid_Einhaengen in Sonstige_Raster. It belongs in this destructor, because
    // the grid is a child widget and still exists here; the base class destroys it afterwards.
    Grid_Aushaengen(DBGrid1);
}

void TForm_NHK2000_Sonstige::done(int r)
{
    if (Faktoren_Ok(r) && Faktoren_Offen()) {
        // Passes the correction rows as the dataset to post first, so a row still being edited in
        // the grid is stored before the modification row. If either post fails, the dialog stays
        // open.
        if (!Speichern({}, &DM_NHK2000->IBQuery_NHK2000_SONSTIGE()))
            return;
        // Compared against a small limit instead of exact zero: a product of 0.0005 raises the
        // question, 0.001 does not. An empty S_FAKTOR reads as 0 and is asked about as well.
        if (std::fabs(Zahl(Faktoren_Mod(), QStringLiteral("S_FAKTOR"))) < 0.001
            && !nhk2000::Frage(QStringLiteral("Sie haben ein Faktorprodukt von \"0.0\" ermittelt. Wollen Sie trotzdem "
                                              "fortfahren?"),
                               false)) {
            DBGrid1->setFocus();
            return;
        }
    }
    Faktoren_Verwerfen();
    if (DM_NHK2000) {
        DM_NHK2000->Sonstige_Tag = 0;
        DM_NHK2000->Close_Sonstige();
    }
    TForm_StdDlg::done(r);
}

TForm_NHK2000_Sonstige_Edit::TForm_NHK2000_Sonstige_Edit(qz::Dienste &dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(dienste)
{
    // Shows one correction row at a time. It relies on TForm_NHK2000_Sonstige having opened the
    // rows, and it has no saving or discarding of its own: changes remain in the shared dataset,
    // which the calling dialog posts.
    setObjectName(QStringLiteral("Form_NHK2000_Sonstige_Edit"));
    setWindowTitle(QStringLiteral("sonstige Modifizierungen zum Grundwert NHK 2000"));
    setProperty("HelpContext", 102920);
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    data::DataSource *zeilen = DM_NHK2000 ? DM_NHK2000->DS_NHK2000_SONSTIGE : nullptr;
    const nhk2000::Sonstige_Einzelzeile zeile =
        nhk2000::Sonstige_Zeile(layout, m_dienste.Datenbank, zeilen, QStringLiteral("N_NHK2000_SONSTIGE"),
                                QStringLiteral("sonstige Modifizierung aufgrund"));
    DBNavigator1 = zeile.Navigator;
    ComboEdit_BEZ = zeile.BEZ;
    Edit_FAKTOR = zeile.FAKTOR;
    Hauptlayout->insertWidget(0, flaeche, 1);
    Button_Cancel->hide();
}

void TForm_NHK2000_Sonstige_Edit::FormShow()
{
    TForm_StdDlg::FormShow();
}
