/*
 * Drives a derivation window over a main group and its subgroups, their hits and the values
 * derived from them. The Art value passed to the constructor picks one of two groupings held by
 * DM_Suchprofile, and Gruppierung() looks it up again on each call, so the datasets belong to that
 * module and the window merely attaches to them. Oeffnen() stores a new derivation unless
 * Profil_Oeffnen() has already opened one, and done() closes the grouping. Changing the search
 * criteria follows a fixed order: read the ids, close the grouping, show the criteria form, write
 * the profile, reopen by the main group's id and put the cursor back.
 */
#include "derivations/ui/tformgruppierungsableitung.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "derivations/funktionsableitung.h"
#include "derivations/gruppenloeschung.h"
#include "derivations/ui/ableitungschart.h"
#include "derivations/ui/ableitungsfenster.h"
#include "derivations/ui/hauptgruppenzeile.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/firebird/statement.h"
#include "search/profiles/tdm_suchprofile.h"
#include "widgets/controls/ui/tcheckdbgrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qz;
using namespace qz::derivations;
using qz::data::Query;

TFormGruppierungsAbleitung::TFormGruppierungsAbleitung(Art Art, int Suchart, std::function<void(bool, int)> Rueckruf,
                                                       QObject *Ergebnisliste, QObject *Suchformular, Dienste Dienste,
                                                       QWidget *owner)
    : TFormAbleitungsbasis(Suchart, std::move(Rueckruf), Ergebnisliste, Suchformular, std::move(Dienste), owner)
    , m_typ(std::move(Art))
{
    // Throws when DM_Suchprofile is missing, so the constructor fails before a data source is
    // bound.
    search::Suchprofilgruppierung &g = Gruppierung();
    m_quelleGruppen->setDataSet(&g.Gruppen());
    // Display kind 2 puts the averages behind the result source; other kinds show the result
    // dataset itself.
    m_quelleErgebnis->setDataSet(m_typ.Anzeigeart == 2 ? g.Mittelwerte() : g.Ergebnis());
    setProperty("HelpContext", 1100100);
    BitBtn_Std_Help->setProperty("HelpContext", 1100050);
    Button_Cancel->setVisible(false);
    Button_Cancel->setEnabled(false);
}

QString TFormGruppierungsAbleitung::Kopierfrage_Funktion()
{
    return QStringLiteral("Durch diese Auswahl wird Ihr bisheriges Suchergebnis und eventuelle Berechnunsergebnisse "
                          "verworfen. Wollen Sie fortfahren?");
}

TFormGruppierungsAbleitung::~TFormGruppierungsAbleitung()
{
    // Both datasets are fetched before the sources are detached, because the cleanup below needs
    // them and the sources no longer know them afterwards. Declared fields are removed only from a
    // closed dataset; one that is still open keeps them.
    qz::data::DataSet *gruppen = m_quelleGruppen->dataSet(), *ergebnis = m_quelleErgebnis->dataSet();
    m_quelleGruppen->setDataSet(nullptr);
    m_quelleErgebnis->setDataSet(nullptr);
    for (const Anzeigeformat &f : m_formate) {
        qz::data::DataSet *d = f.Gruppe ? gruppen : ergebnis;
        if (d && !d->isActive())
            d->removeDeclaredField(QString::fromLatin1(f.Feld));
    }
}

// Both tables agree in their five group fields and differ in the result field: LIEGENSCHAFTSZINS
// with five decimals or MARKTANPASSUNGSFAKTOR with four. They must stay static, since the returned
// span is kept in m_formate and read again in the destructor.
std::span<const TFormGruppierungsAbleitung::Anzeigeformat> TFormGruppierungsAbleitung::Funktionsformate(
    bool Sachwertfaktor)
{
    static const Anzeigeformat formate[2][6] = {
        {{true, "MARKTANPASSUNG_A", "0.00000"},
         {true, "MARKTANPASSUNG_SIGMA_A", "0.00000"},
         {true, "MARKTANPASSUNG_B", "0.00000"},
         {true, "MARKTANPASSUNG_SIGMA_B", "0.00000"},
         {true, "KORRELATIONSKOEFF", "0.0000"},
         {false, "LIEGENSCHAFTSZINS", "0.00000"}},
        {{true, "MARKTANPASSUNG_A", "0.00000"},
         {true, "MARKTANPASSUNG_SIGMA_A", "0.00000"},
         {true, "MARKTANPASSUNG_B", "0.00000"},
         {true, "MARKTANPASSUNG_SIGMA_B", "0.00000"},
         {true, "KORRELATIONSKOEFF", "0.0000"},
         {false, "MARKTANPASSUNGSFAKTOR", "0.0000"}},
    };
    return formate[Sachwertfaktor ? 1 : 0];
}

void TFormGruppierungsAbleitung::Anzeigeformate(std::span<const Anzeigeformat> Formate)
{
    // Stores a view and no copy, so the caller's table has to outlive the window. A second call
    // replaces the list, and the destructor then cleans up only the fields of the last one.
    m_formate = Formate;
    for (const Anzeigeformat &f : Formate) {
        qz::data::DataSet *d = f.Gruppe ? m_quelleGruppen->dataSet() : m_quelleErgebnis->dataSet();
        // A format takes effect only on a closed dataset, so this has to run before the profile is
        // opened; on an open one the entry is skipped silently.
        if (d && !d->isActive())
            d->declareField(QString::fromLatin1(f.Feld), qz::data::FieldKind::Data, qz::data::FieldType::Float)
                .setDisplayFormat(QString::fromLatin1(f.Muster));
    }
}

// Any kind other than Marktanpassung ends up at Liegenschaftszins, so a third kind would need its
// own branch here and wherever m_typ.Gruppierung is compared.
search::Suchprofilgruppierung &TFormGruppierungsAbleitung::Gruppierung() const
{
    if (!DM_Suchprofile)
        throw qz::Exception(Funktion_Nicht_Verfuegbar_Text());
    return m_typ.Gruppierung == search::Gruppierungsart::Marktanpassung ? DM_Suchprofile->Marktanpassung
                                                                        : DM_Suchprofile->Liegenschaftszins;
}

bool TFormGruppierungsAbleitung::Profil_Oeffnen(int Profil)
{
    // An id of 0 or less means there is nothing to open. That counts as success but leaves
    // m_gespeichert false, so Oeffnen() will still store a new derivation.
    if (Profil <= 0)
        return true;
    bool ok = false;
    // Subgroups are stored under the main kind plus 500: with m_art 2010 the main group has kind
    // 2010 and its subgroups 2510. The same sum is used when their profiles are overwritten.
    if (DM_Suchprofile)
        ok = m_typ.Gruppierung == search::Gruppierungsart::Marktanpassung
                 ? DM_Suchprofile->Marktanpassungsgruppierung_Oeffnen(Profil, m_art, m_art + 500)
                 : DM_Suchprofile->Liegenschaftszinsgruppierung_Oeffnen(Profil, m_art, m_typ.Anzeigeart, m_art + 500);
    if (!ok) {
        Nicht_Geoeffnet();
        return false;
    }
    // From here on Oeffnen() returns at once, so a derivation that was opened is not stored a
    // second time.
    m_gespeichert = true;
    return true;
}

void TFormGruppierungsAbleitung::Gruppierung_Schliessen()
{
    // Returns quietly without the module, where Gruppierung() would throw; closing therefore needs
    // no check by the caller.
    if (!DM_Suchprofile)
        return;
    if (m_typ.Gruppierung == search::Gruppierungsart::Marktanpassung)
        DM_Suchprofile->Marktanpassungsgruppierung_Schliessen();
    else
        DM_Suchprofile->Liegenschaftszinsgruppierung_Schliessen();
}

// Does nothing here. Oeffnen() calls it with the new id after storing and before the profile is
// opened.
void TFormGruppierungsAbleitung::Neu_Gespeichert(int) { }

void TFormGruppierungsAbleitung::Oeffnen()
{
    if (m_gespeichert)
        return;
    const int id = Neu_Speichern(m_typ.Speichertitel);
    // Without a valid id nothing was stored, so no grouping is opened and no defaults are written.
    if (id <= 0)
        return;
    Neu_Gespeichert(id);
    if (!Profil_Oeffnen(id)) {
        Schliessen_Spaeter();
        return;
    }
    // Chart defaults are written to the current group once, right after the derivation is created.
    // DIAGRAMM_DARSTELLUNG = 1 marks the group as shown; Zeilenzahl() counts only hits of groups
    // with that value.
    Query &g = Gruppierung().Gruppen();
    g.edit();
    const std::pair<const char *, int> vorgaben[] = {{"DIAGRAMM_FARBE_AKTIV", 0xFFFF},  {"DIAGRAMM_SYMBOL_AKTIV", 8},
                                                     {"DIAGRAMM_FARBE_PASSIV", 0xFFFF}, {"DIAGRAMM_SYMBOL_PASSIV", 6},
                                                     {"DIAGRAMM_FARBE_KURVE", 0xFFFF},  {"DIAGRAMM_DARSTELLUNG", 1}};
    for (const auto &[feld, wert] : vorgaben)
        g.fieldByName(QString::fromLatin1(feld)).setAsInteger(wert);
    g.post();
}

void TFormGruppierungsAbleitung::done(int r)
{
    if (!m_geschlossen) {
        // Set before closing, so that neither a failed close nor another call to done() while the
        // message is open closes the grouping again. The exception is caught because the dialog
        // has to end in either case.
        m_geschlossen = true;
        try {
            Gruppierung_Schliessen();
        } catch (const std::exception &e) {
            MessageDlg(Meldung_Von(e), MessageType::Error, DialogButton::Ok);
        }
    }
    TForm_StdDlg::done(r);
}

// --- groups ---------------------------------------------------------------------------------------

void TFormGruppierungsAbleitung::Gruppendialog(bool Neu)
{
    search::Suchprofilgruppierung &g = Gruppierung();
    // A new group can be added to an empty list, but editing needs a current row.
    if (!g.Offen() || (!Neu && g.Gruppen().isEmpty()))
        return;
    Query &q = g.Gruppen();
    if (!Ableitung_Gruppendialog(q, Neu, m_typ.Gruppentitel, this, m_typ.Mit_Funktion) || !Neu)
        return;
    // a new subgroup starts from the main group's criteria and keeps them
    // only when the criteria form is confirmed
    const int neu = q.fieldByName(QStringLiteral("ID")).asInteger();
    // The parameter ID1 holds the main group's id whichever row is current. Both ids are read now
    // because the grouping is closed next.
    const int haupt = q.paramByName(QStringLiteral("ID1")).value().toInt();
    Gruppierung_Schliessen();
    Ableitung_Profil_in_Suchform_Laden(m_suchform, haupt, 2000);
    // Without this button in the criteria form the block is skipped, and the new group stays as
    // the dialog created it.
    if (m_suchform && m_suchform->findChild<QAbstractButton *>(QStringLiteral("BitBtnOpenProfil"))) {
        if (Ableitung_Suchform_Zeigen(m_suchform))
            DM_Suchprofile->Suchprofil_Ueberschreiben(neu, m_art + 500, m_suchform);
        else
            DM_Suchprofile->Suchprofil_Loeschen(neu);
    }
    // If the form was cancelled the new group is gone, locate() fails and the cursor goes to the
    // first row. This relies on q referring to the same query after closing and reopening.
    if (Profil_Oeffnen(haupt) && !q.locate(QStringLiteral("ID"), neu))
        q.first();
}

void TFormGruppierungsAbleitung::Gruppe_Loeschen()
{
    search::Suchprofilgruppierung &g = Gruppierung();
    if (!g.Offen())
        return;
    const Gruppenloeschung l =
        Ableitungsgruppe_Loeschen(&m_dienste.Programm.Datenbank.Hauptdatenbank(), g.Gruppen(), g.Transaktion(),
                                  g.Ist_Hauptgruppe(), [this] { Gruppierung_Schliessen(); });
    // The main group's deletion takes the whole derivation with it, leaving the window nothing to
    // show. reject() leads to done(), which closes the grouping.
    if (l == Gruppenloeschung::Ableitung)
        reject();
}

void TFormGruppierungsAbleitung::Suchergebnis(bool MitDetails)
{
    search::Suchprofilgruppierung &g = Gruppierung();
    // Group id and main group flag are read before the copying starts; with no open grouping they
    // are 0 and false.
    const bool haupt = g.Offen() && g.Ist_Hauptgruppe();
    const int gruppe = g.Offen() ? g.Gruppen().fieldByName(QStringLiteral("ID")).asInteger() : 0;
    QStringList details;
    // An empty question text means copying without asking. That happens only with details and
    // without Frage_Immer; the plain button passes Kopierfrage in both cases. The search callback
    // captures locals by reference, so it must not be kept beyond this call.
    const bool kopiert = Funktionsableitung::Treffer_Kopieren(
        &m_dienste.Programm.Datenbank.Hauptdatenbank(), g,
        m_typ.Gruppierung == search::Gruppierungsart::Marktanpassung ? QStringLiteral("Marktanpassung")
                                                                     : QStringLiteral("LiegenschaftsZinssatz"),
        MitDetails && !m_typ.Frage_Immer ? QString() : m_typ.Kopierfrage, m_typ.Mit_Anpassung,
        [&] {
            return Ableitung_Gruppensuche(m_dienste.Programm.Suchliste, m_suchform, m_ergebnisliste, gruppe, haupt,
                                          m_rueckruf, m_art - 2000,
                                          m_typ.Gruppierung != search::Gruppierungsart::Marktanpassung);
        },
        MitDetails ? &details : nullptr);
    // Runs whether or not hits were copied, so a declined question does not leave the search list
    // locked.
    m_dienste.Programm.Suchliste.Suchliste_Oeffnen_Erlauben(true);
    if (kopiert && MitDetails)
        Ableitung_Details_Zeigen(details, this);
}

void TFormGruppierungsAbleitung::Suchprofil_Bearbeiten()
{
    search::Suchprofilgruppierung &g = Gruppierung();
    if (!g.Offen() || g.Gruppen().isEmpty() || !DM_Suchprofile)
        return;
    Query &q = g.Gruppen();
    const int gruppe = q.fieldByName(QStringLiteral("ID")).asInteger();
    const int haupt = q.paramByName(QStringLiteral("ID1")).value().toInt();
    const bool istHaupt = g.Ist_Hauptgruppe();
    Gruppierung_Schliessen();
    // The offsets keep step with the stored kinds: with m_art 2010, 2010 - 2000 for the main group
    // and 2510 - 2500 for a subgroup both leave 10.
    Ableitung_Profil_in_Suchform_Laden(m_suchform, gruppe, istHaupt ? 2000 : 2500);
    // Cancelling leaves the stored profile as it was, unlike in Gruppendialog(), where it deletes
    // the new group. The grouping is reopened either way.
    if (Ableitung_Suchform_Zeigen(m_suchform))
        DM_Suchprofile->Suchprofil_Ueberschreiben(gruppe, istHaupt ? m_art : m_art + 500, m_suchform);
    if (Profil_Oeffnen(haupt) && !q.locate(QStringLiteral("ID"), gruppe))
        q.first();
}

// --- controls ---------------------------------------------------------------------------------------

QPushButton *TFormGruppierungsAbleitung::Knopf(QWidget *Eltern, const char *Name, const char *Text,
                                               std::function<void()> Was, const char *Hinweis)
{
    auto *b = new QPushButton(QString::fromUtf8(Text), Eltern);
    b->setObjectName(QString::fromLatin1(Name));
    if (Hinweis)
        b->setToolTip(QString::fromUtf8(Hinweis));
    // The window is the context object, so the connection ends with it and the captured pointer
    // cannot dangle.
    connect(b, &QPushButton::clicked, this, [this, Was = std::move(Was)] { Fehler_Anzeigen(Was); });
    return b;
}

QList<qz::data::GridColumn> TFormGruppierungsAbleitung::Mit_Funktionsspalten(std::span<const Ableitungsspalte> Spalten)
{
    static const Ableitungsspalte funktion[] = {
        {"MARKTANPASSUNG_A", "a", 80},
        {"MARKTANPASSUNG_SIGMA_A", "Sigma a", 80},
        {"MARKTANPASSUNG_B", "b", 80},
        {"MARKTANPASSUNG_SIGMA_B", "Sigma b", 80},
        {"MARKTANPASSUNG_PROBE_OK", "XY-Probe OK", 90},
        {"KORRELATIONSKOEFF", "Korrel.", 80},
    };
    return Ableitung_Spalten(Spalten) + Ableitung_Spalten(funktion);
}

QHBoxLayout *TFormGruppierungsAbleitung::Knopfzeile(const QList<QWidget *> &Knoepfe)
{
    auto *z = new QHBoxLayout;
    for (QWidget *k : Knoepfe)
        z->addWidget(k);
    // The stretch keeps the buttons at the left. The layout has no parent yet, so the caller must
    // add it to a widget or another layout.
    z->addStretch(1);
    return z;
}

TCheckDBGrid *TFormGruppierungsAbleitung::Gruppengitter(QWidget *Eltern, const QList<qz::data::GridColumn> &Spalten)
{
    TCheckDBGrid *g =
        Ableitung_Gitter(Eltern, QStringLiteral("CheckDBGridGruppierung"), m_quelleGruppen, Spalten, true);
    // the check mark of the functions is a check box too
    for (int i = 1; i < Spalten.size(); ++i)
        if (Spalten[i].fieldName == QLatin1String("MARKTANPASSUNG_PROBE_OK")) {
            g->Columns(i)->Check = true;
            g->Columns(i)->ReadOnly = true;
        }
    Hauptgruppenzeile::Anbringen(g);
    connect(g, &QAbstractItemView::doubleClicked, this,
            [this] { Fehler_Anzeigen([this] { Ableitung_Darstellung_Umschalten(Gruppierung().Gruppen()); }); });
    // Only the header of column 0 reacts, and it toggles the flag for all groups, whereas a double
    // click toggles the current one.
    connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte == 0)
            Fehler_Anzeigen([this] {
                Toggle_Flag_Alle(Gruppierung().Gruppen(), QStringLiteral("ID"), QStringLiteral("DIAGRAMM_DARSTELLUNG"));
            });
    });
    // Zeichnen() passes this grid on, so it has to be created before the first drawing.
    Gruppengrid = g;
    return g;
}

TCheckDBGrid *TFormGruppierungsAbleitung::Ergebnisgitter(QWidget *Eltern, std::span<const Ableitungsspalte> Spalten)
{
    TCheckDBGrid *g = Ableitung_Gitter(Eltern, QStringLiteral("CheckDBGridErgebnis"), m_quelleErgebnis,
                                       Ableitung_Spalten(Spalten), true);
    connect(g, &QAbstractItemView::doubleClicked, this, [this] {
        Fehler_Anzeigen([this] {
            // The list is fetched at each click, since it may be null, closed or empty at that
            // moment.
            Query *e = Gruppierung().Ergebnisliste();
            if (!DM_Suchprofile || !e || !e->isActive() || e->isEmpty())
                return;
            const int id = e->fieldByName(QStringLiteral("ID")).asInteger();
            if (m_typ.Gruppierung == search::Gruppierungsart::Marktanpassung)
                DM_Suchprofile->Marktanpassung_Auswahl_Umschalten(id);
            else
                DM_Suchprofile->Liegenschaftszins_Auswahl_Umschalten(id);
        });
    });
    connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        Query *e = Gruppierung().Ergebnisliste();
        if (spalte == 0 && e && e->isActive())
            Fehler_Anzeigen([e] { Toggle_Flag_Alle(*e, QStringLiteral("ID"), QStringLiteral("AUSWAHL")); });
    });
    Ergebnisgrid = g;
    return g;
}

QHBoxLayout *TFormGruppierungsAbleitung::Gruppenknoepfe(QWidget *Eltern)
{
    return Knopfzeile(
        {Knopf(Eltern, "BitBtnAddGroup", "Untergruppe a&nlegen", [this] { Gruppendialog(true); }),
         Knopf(Eltern, "Bb_Bearbeiten", "Gruppe &bearbeiten", [this] { Gruppendialog(false); }),
         Knopf(Eltern, "BitBtnDelGroup", "Gruppe &Löschen", [this] { Gruppe_Loeschen(); }),
         Knopf(Eltern, "BitBtnEditProfile", "&Suchprofil bearbeiten", [this] { Suchprofil_Bearbeiten(); })});
}

TFormGruppierungsAbleitung::Leiste TFormGruppierungsAbleitung::Diagrammleiste(Ableitungschart *Chart,
                                                                              const char *Knopfname,
                                                                              std::function<void()> Aktualisieren)
{
    return Ableitung_Diagrammleiste(Chart, Knopfname, std::move(Aktualisieren),
                                    [this](const std::function<void()> &f) { Fehler_Anzeigen(f); });
}

void TFormGruppierungsAbleitung::Zeichnen(
    const Leiste &L, Ableitungschart *Chart, int Schritte,
    const std::function<QList<Diagrammreihe>(const std::function<void()> &)> &Reihen)
{
    Ableitung_Zeichnen(L, Chart, Gruppengrid, Schritte, Reihen);
}

int TFormGruppierungsAbleitung::Zeilenzahl() const
{
    search::Suchprofilgruppierung &g = Gruppierung();
    if (!g.Offen() || g.Gruppen().isEmpty())
        return 0;
    fb::Statement s(&m_dienste.Programm.Datenbank.Hauptdatenbank(), &g.Transaktion());
    // Counts the hits of the main group and its direct subgroups that are shown in the chart,
    // independent of the current row. With 40 hits in the main group, 15 in a shown and 20 in a
    // hidden subgroup the result is 55. Running in the grouping's own transaction, it also sees
    // flags not yet committed.
    s.setSql(QStringLiteral("SELECT COUNT(*) FROM SUCHERGEBNIS E JOIN SUCHPROFILE S ON S.ID=E.ID_SUCHPROFILE WHERE "
                            "(S.ID=:ID OR S.ID_SUCHPROFILE=:ID) AND S.DIAGRAMM_DARSTELLUNG=1"));
    s.param(QStringLiteral("ID")).setValue(g.Gruppen().paramByName(QStringLiteral("ID1")).value());
    s.execute();
    return s.eof() ? 0 : s.value(0).toInt();
}

void TFormGruppierungsAbleitung::Protokoll_Zeigen()
{
    search::Suchprofilgruppierung &g = Gruppierung();
    if (!g.Offen() || g.Gruppen().isEmpty() || !g.Protokoll())
        return;
    // A closed or empty log still opens the window, with empty text; only a null log or a missing
    // group shows nothing.
    Ableitung_Protokoll_Zeigen(g.Protokoll()->isActive() && !g.Protokoll()->isEmpty()
                                   ? g.Protokoll()->fieldByName(QStringLiteral("TEXT")).asString()
                                   : QString(),
                               this);
}
