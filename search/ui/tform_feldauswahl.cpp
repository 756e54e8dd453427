/*
 * Provides the two-tree panel for choosing entry fields and the three forms built around it: the
 * statistics page (mode 0), the selection grid dialog (mode 1) and the reference-value dialog
 * (mode 2). The forms fill the panel in FormShow through Aufbauen and release it with Abbauen when
 * they close. In modes 0 and 1 Verbinden ties the panel's actions to the form, which changes the
 * columns and then calls Nach_Aenderung to refresh the blue marking. The reference-value dialog
 * instead writes the chosen field into the current record when OK is pressed.
 */
#include "search/ui/tform_feldauswahl.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/tdm_datenbanken.h"
#include "core/teingabefeld.h"
#include "core/tibquerytransaction.h"
#include "core/tobjektarten.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/sqltext.h"
#include "platform/firebird/params.h"
#include "search/fields/tselektion_hilfsklasse.h"
#include "search/profiles/tdm_profileallgemein.h"
#include "search/ui/tfeldauswahlbaumklasse.h"
#include "search/ui/tform_profileallgemein.h"
#include "search/ui/tobjektartenbaumklasse.h"
#include "statistics/tstatistikmodulberechnungspalte.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

struct FaAktion {
    const char *name;
    const char *caption;
    const char *hinweis;
};

// The names are keys: the button lists, the connections and Aktion look the actions up by them, so
// a renamed entry must be changed there as well. An empty hint sets no tooltip of its own.
const FaAktion kFaAktionen[] = {
    {"ActionFeldauswahlExpand", "Aufklappen", "Feldliste komplett aufklappen"},
    {"ActionFeldauswahlCollapse", "Einklappen", "Kompletten Inhaltsverzeichnisbaum zusammenfalten"},
    {"ActionTeilmarktObjektartExpand", "Aufklappen", "Liste komplett aufklappen"},
    {"ActionTeilmarktObjektartCollapse", "Einklappen", "Komplette Liste zusammenfalten"},
    {"ActionTeilmarktObjektartSelectAll", "alle aus&wählen", "Alle Einträge auswählen"},
    {"ActionTeilmarktObjektartUnselectAll", "alle a&bwählen", ""},
    {"ActionFeldauswahlAdd", "Feld hinzufügen", ""},
    {"ActionFeldauswahlRemove", "Feld entfernen", ""},
    {"ActionLoadFeldauswahl", "Feldauswahl laden", ""},
    {"ActionSaveFeldauswahl", "Feldauswahl speichern", ""},
};

// The buttons of the field panel by mode (statistics module, selection
// grid, reference values) and of the object-type panel.
const QStringList &faFeldknoepfe(int modus)
{
    // The order of the names is the order of the buttons: here loading comes before saving, in the
    // selection grid it is the other way round.
    static const QStringList kStatistik = {
        QStringLiteral("ActionFeldauswahlExpand"), QStringLiteral("ActionFeldauswahlCollapse"),
        QStringLiteral("ActionFeldauswahlAdd"),    QStringLiteral("ActionFeldauswahlRemove"),
        QStringLiteral("ActionLoadFeldauswahl"),   QStringLiteral("ActionSaveFeldauswahl")};
    static const QStringList kSelektion = {
        QStringLiteral("ActionFeldauswahlExpand"), QStringLiteral("ActionFeldauswahlCollapse"),
        QStringLiteral("ActionFeldauswahlAdd"),    QStringLiteral("ActionFeldauswahlRemove"),
        QStringLiteral("ActionSaveFeldauswahl"),   QStringLiteral("ActionLoadFeldauswahl")};
    static const QStringList kIrw = {QStringLiteral("ActionFeldauswahlExpand"),
                                     QStringLiteral("ActionFeldauswahlCollapse"),
                                     QStringLiteral("ActionFeldauswahlAdd")};
    // Modes other than 0 and 1 get the short list without removing, loading and saving.
    return modus == 0 ? kStatistik : modus == 1 ? kSelektion : kIrw;
}

const QStringList &faObjektartknoepfe()
{
    static const QStringList s = {
        QStringLiteral("ActionTeilmarktObjektartExpand"), QStringLiteral("ActionTeilmarktObjektartCollapse"),
        QStringLiteral("ActionTeilmarktObjektartSelectAll"), QStringLiteral("ActionTeilmarktObjektartUnselectAll")};
    return s;
}

QGroupBox *faPanel(QWidget *eltern, const QString &titel, QTreeWidget *baum, const QStringList &knoepfe,
                   const Feldauswahl_Bereich &bereich)
{
    auto *panel = new QGroupBox(titel, eltern);
    auto *l = new QVBoxLayout(panel);
    auto *zeile = new QHBoxLayout;
    for (const QString &n : knoepfe) {
        auto *b = new QToolButton(panel);
        // Cuts off the six letters of "Action", so "ActionFeldauswahlAdd" gives a button named
        // "btnFeldauswahlAdd".
        b->setObjectName(QStringLiteral("btn") + n.mid(6));
        b->setDefaultAction(bereich.Aktion(n));
        zeile->addWidget(b);
        // The tree shares the button's action; with the ActionsContextMenu policy set below, Qt
        // builds the tree's context menu from these actions.
        baum->addAction(bereich.Aktion(n));
    }
    zeile->addStretch(1);
    l->addLayout(zeile);
    l->addWidget(baum, 1);
    baum->setContextMenuPolicy(Qt::ActionsContextMenu);
    return panel;
}

// Asks before a column is removed; closing the question with anything but Yes counts as no.
bool faFrageEntfernen()
{
    return qz::MessageDlg(QStringLiteral("Feld aus Übersicht entfernen?"), qz::MessageType::Confirmation,
                          qz::DialogButton::Yes | qz::DialogButton::No)
           == qz::ModalResult::Yes;
}

} // namespace

// --- the two trees --------------------------------------------------------------------------

Feldauswahl_Bereich::Feldauswahl_Bereich(QWidget *parent, int modus)
    : QWidget(parent)
    , m_modus(modus)
{
    // The actions must exist before the panels are built, because faPanel fetches them by name for
    // its buttons.
    for (const FaAktion &a : kFaAktionen) {
        auto *act = new QAction(QString::fromUtf8(a.caption), this);
        act->setObjectName(QString::fromLatin1(a.name));
        if (*a.hinweis)
            act->setToolTip(QString::fromUtf8(a.hinweis));
        m_aktionen[act->objectName()] = act;
    }
    vtObjektarten = new QTreeWidget(this);
    vtObjektarten->setObjectName(QStringLiteral("vtObjektarten"));
    vtObjektarten->setHeaderLabels({QStringLiteral("Teilmarkt / Objektart")});
    vtEingabefelder = new QTreeWidget(this);
    vtEingabefelder->setObjectName(QStringLiteral("vtEingabefelder"));
    vtEingabefelder->setHeaderLabels({QStringLiteral("Dialogfeld / Erfassungsfeld")});

    auto *splitter = new QSplitter(Qt::Vertical, this);
    QGroupBox *oben =
        faPanel(splitter, QStringLiteral("Teilmarkt / Objektart"), vtObjektarten, faObjektartknoepfe(), *this);
    oben->setMinimumHeight(80);
    QGroupBox *unten =
        faPanel(splitter, QStringLiteral("Erfassungsfelder"), vtEingabefelder, faFeldknoepfe(modus), *this);
    splitter->addWidget(oben);
    splitter->addWidget(unten);
    splitter->setSizes({233, 400});
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(splitter);

    // actions without a button of this mode are hidden
    for (auto &[name, act] : m_aktionen)
        act->setVisible(faFeldknoepfe(modus).contains(name) || faObjektartknoepfe().contains(name));
    // The handlers are connected once, but the tree classes exist only between Aufbauen and
    // Abbauen, so each handler checks its pointer when it runs.
    connect(Aktion(QStringLiteral("ActionFeldauswahlExpand")), &QAction::triggered, this, [this] {
        if (m_felder)
            m_felder->Alle_Aufklappen();
    });
    connect(Aktion(QStringLiteral("ActionFeldauswahlCollapse")), &QAction::triggered, this, [this] {
        if (m_felder)
            m_felder->Alle_Zuklappen();
    });
    const std::pair<const char *, void (TObjektartenBaumklasse::*)()> objektartAktionen[] = {
        {"ActionTeilmarktObjektartExpand", &TObjektartenBaumklasse::Alle_Aufklappen},
        {"ActionTeilmarktObjektartCollapse", &TObjektartenBaumklasse::Alle_Zuklappen},
        {"ActionTeilmarktObjektartSelectAll", &TObjektartenBaumklasse::Alle_Auswaehlen},
        {"ActionTeilmarktObjektartUnselectAll", &TObjektartenBaumklasse::Alle_Abwaehlen},
    };
    // The member pointer is copied into the lambda, since the table is a local array that is gone
    // by the time an action fires.
    for (const auto &[name, methode] : objektartAktionen)
        connect(Aktion(QString::fromLatin1(name)), &QAction::triggered, this, [this, m = methode] {
            if (m_objektarten)
                (m_objektarten->*m)();
        });
}

Feldauswahl_Bereich::~Feldauswahl_Bereich()
{
    // Runs while the two tree widgets still exist; Qt deletes them as children only after this
    // destructor body, so Abbauen may still clear them.
    Abbauen();
}

QAction *Feldauswahl_Bereich::Aktion(const QString &name) const
{
    auto it = m_aktionen.find(name);
    return it == m_aktionen.end() ? nullptr : it->second;
}

// Builds both trees in a fixed order. The object types come first, because the field tree needs
// their highest type to read its nodes. Hat_Spalte is set before Baum_Aufbauen, which already
// colours the items, and Aenderung_Melden follows last so that the first filtering meets a filled
// field tree. A repeated call starts by removing the previous state.
void Feldauswahl_Bereich::Aufbauen(TDM_Datenbanken &dm, std::function<bool(int)> hatSpalte)
{
    Abbauen();
    m_objektarten = new TObjektartenBaumklasse(vtObjektarten);
    m_objektarten->Baum_Aufbauen(dm.Dienste().Datenbank);
    m_felder = new TFeldauswahlBaumklasse(dm.Dienste().Datenbank, m_objektarten, m_modus,
                                          m_objektarten->Hoechste_Objektart(), vtEingabefelder);
    m_felder->Hat_Spalte = std::move(hatSpalte);
    m_objektarten->Aenderung = [this](const TObjektarten &auswahl) {
        if (m_felder)
            m_felder->Filtern(auswahl);
    };
    m_felder->Baum_Aufbauen();
    m_objektarten->Aenderung_Melden();
    m_objektarten->Alle_Aufklappen();
}

void Feldauswahl_Bereich::Abbauen()
{
    // The callback is dropped first, so that clearing the object types cannot start a filtering of
    // the field tree during the teardown.
    if (m_objektarten)
        m_objektarten->Aenderung = nullptr;
    vtObjektarten->clear();
    // The items are cleared before their owner is deleted, because they point to nodes that it
    // holds.
    vtEingabefelder->clear();
    delete m_felder;
    delete m_objektarten;
    // With null pointers a second call does no harm, which matters because closing a form and
    // destroying the panel both lead here.
    m_felder = nullptr;
    m_objektarten = nullptr;
}

void Feldauswahl_Bereich::Verbinden(QObject *ziel, const std::function<void()> &hinzufuegen,
                                    const std::function<void()> &entfernen, const std::function<void()> &laden,
                                    const std::function<void()> &speichern)
{
    // The table only points to the caller's functions; connect stores a copy of each, so
    // temporaries may be passed. With ziel as context, Qt ends the connections when that object is
    // destroyed.
    const std::pair<const char *, const std::function<void()> *> paare[] = {
        {"ActionFeldauswahlAdd", &hinzufuegen},
        {"ActionFeldauswahlRemove", &entfernen},
        {"ActionLoadFeldauswahl", &laden},
        {"ActionSaveFeldauswahl", &speichern},
    };
    for (const auto &[name, f] : paare)
        connect(Aktion(QString::fromLatin1(name)), &QAction::triggered, ziel, *f);
}

// Returns -1 when the panel is not built, nothing is selected or the selected node is a mask.
// Callers test for a negative value before they use the result.
int Feldauswahl_Bereich::Gewaehltes_Feld() const
{
    const TEingabefeld *f = m_felder ? m_felder->GetGewaehltesFeld() : nullptr;
    return f ? f->ID() : -1;
}

void Feldauswahl_Bereich::Nach_Aenderung()
{
    if (!m_felder)
        return;
    // The selection itself has not changed, so the tree sends no signal; the listener is told by
    // hand that the columns may have.
    if (m_felder->Aenderung)
        m_felder->Aenderung(m_felder->IstFeldGewaehlt());
    // the blue marking follows the columns
    m_felder->Markierung_Erneuern();
    vtEingabefelder->viewport()->update();
}

// Returns a function that runs the general profile dialog; in this document mode 0 is used for
// saving and mode 1 for loading. It keeps a reference to dm, which must outlive each copy of the
// function. The caller's profile number is written only when the dialog was confirmed.
Feldauswahl_Profildialog Feldauswahl_Profildialog_Standard(TDM_Datenbanken &dm, bool standardprofile)
{
    return [&dm, standardprofile](QWidget *besitzer, int profilart, int modus, int &profil) {
        TForm_ProfileAllgemein d(besitzer, std::make_unique<TDM_ProfileAllgemein>(dm));
        d.SetProfilart(profilart);
        d.SetModus(modus);
        d.Standardprofile_Behandeln = standardprofile;
        d.SetSofortSpeichern(modus == 0);
        if (!d.Ausfuehren())
            return false;
        profil = d.Profil_ID;
        return true;
    };
}

// --- statistics module page -------------------------------------------------------------------

TForm_Feldauswahl::TForm_Feldauswahl(QWidget *owner, TDM_Datenbanken &dm)
    : TForm_Std(owner)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("Form_Feldauswahl"));
    // a borderless child filling its parent
    setWindowFlags(Qt::Widget);
    Bereich = new Feldauswahl_Bereich(this, 0);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Bereich);
    Profildialog = Feldauswahl_Profildialog_Standard(dm);
    Bereich->Verbinden(
        this, [this] { Feld_Hinzufuegen(); }, [this] { Feld_Entfernen(); }, [this] { Feldauswahl_Laden(); },
        [this] { Feldauswahl_Speichern_Klick(); });
}

void TForm_Feldauswahl::FormShow()
{
    TForm_Std::FormShow();
    // The trees are read again at each showing, and the lambda asks for the columns live, so the
    // marking reflects the state at drawing time.
    Bereich->Aufbauen(m_dm, [this](int feldId) { return Ist_Spalte(feldId); });
}

void TForm_Feldauswahl::Schliessen()
{
    Bereich->Abbauen();
}

// Tells whether a field already has a column in the compilation. Calculated columns are skipped,
// so their Feld_ID cannot mark a field by chance. Without the Spalten callback no field counts as
// a column.
bool TForm_Feldauswahl::Ist_Spalte(int feldId) const
{
    if (!Zusammenstellung.Spalten)
        return false;
    const QList<Datenzusammenstellung::Spalte> spalten = Zusammenstellung.Spalten();
    return std::any_of(spalten.cbegin(), spalten.cend(), [feldId](const Datenzusammenstellung::Spalte &s) {
        return !s.Berechnet && s.Feld_ID == feldId;
    });
}

void TForm_Feldauswahl::Feld_Hinzufuegen()
{
    const int feld = Bereich->Gewaehltes_Feld();
    if (feld < 0 || !Zusammenstellung.Feld_Hinzufuegen)
        return;
    Zusammenstellung.Feld_Hinzufuegen(feld);
    Bereich->Nach_Aenderung();
}

void TForm_Feldauswahl::Feld_Entfernen()
{
    const int feld = Bereich->Gewaehltes_Feld();
    // The question is asked only when there is something to remove: a field must be selected, the
    // callback set and the field present as a column.
    if (feld < 0 || !Zusammenstellung.Feld_Entfernen || !Ist_Spalte(feld))
        return;
    if (!faFrageEntfernen())
        return;
    Zusammenstellung.Feld_Entfernen(feld);
    Bereich->Nach_Aenderung();
}

void TForm_Feldauswahl::Feldauswahl_Laden()
{
    int profil = -1;
    // Type 0 stands for this page's field selections and mode 1 for loading; the compilation is
    // asked to load only after a confirmed choice.
    if (Profildialog && Profildialog(this, 0, 1, profil) && Zusammenstellung.Feldauswahl_Laden)
        Zusammenstellung.Feldauswahl_Laden(profil);
}

void TForm_Feldauswahl::Feldauswahl_Speichern_Klick()
{
    // With no columns there is nothing to store, so the profile dialog does not even open.
    if (!Zusammenstellung.Spalten || Zusammenstellung.Spalten().isEmpty())
        return;
    int profil = -1;
    if (Profildialog && Profildialog(this, 0, 0, profil))
        Feldauswahl_Speichern(profil);
}

// Writes one row per column for the profile and commits once after the last row. Spalten is called
// without a check here, so it must be set; Feldauswahl_Speichern_Klick ensures that.
void TForm_Feldauswahl::Feldauswahl_Speichern(int profilId)
{
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    for (const Datenzusammenstellung::Spalte &s : Zusammenstellung.Spalten()) {
        // The statement is put together anew for each column, since a calculated one stores
        // formula and decimals and another one its field number. The condition must be the same
        // for the column list, the value list and the parameters below, or a parameter would be
        // missing.
        QStringList zeilen {QStringLiteral("INSERT INTO FELDAUSWAHL_SPALTEN"),
                            QStringLiteral("(CALCULATED, ID, ID_PROFILE, SPALTENKUERZEL")};
        zeilen << (s.Berechnet ? QStringLiteral(", FORMEL, NKMSTELLEN") : QStringLiteral(", ID_N_FELDAUSWAHL_FELD"));
        zeilen << QStringLiteral(")") << QStringLiteral("VALUES")
               << QStringLiteral("(:CALCULATED, :ID, :ID_PROFILE, :SPALTENKUERZEL");
        zeilen << (s.Berechnet ? QStringLiteral(", :FORMEL, :NKMSTELLEN") : QStringLiteral(", :ID_N_FELDAUSWAHL_FELD"));
        zeilen << QStringLiteral(")");
        q->GetSQL().setLines(zeilen);
        try {
            q->ParamByName(QStringLiteral("CALCULATED")).setAsInteger(s.Berechnet ? 1 : 0);
            q->ParamByName(QStringLiteral("ID"))
                .setAsInteger(m_dm.Get_Next_Key_DBX(QStringLiteral("P_FELDAUSWAHL_SPALTEN")));
            q->ParamByName(QStringLiteral("ID_PROFILE")).setAsInteger(profilId);
            // Cuts the short name to 50 characters, so one of 60 loses its last ten.
            q->ParamByName(QStringLiteral("SPALTENKUERZEL")).setValue(s.Kuerzel.left(50));
            if (s.Berechnet) {
                q->ParamByName(QStringLiteral("FORMEL")).setValue(s.Formel);
                q->ParamByName(QStringLiteral("NKMSTELLEN")).setAsInteger(s.Nachkommastellen);
            } else
                q->ParamByName(QStringLiteral("ID_N_FELDAUSWAHL_FELD")).setAsInteger(s.Feld_ID);
            q->ExecSQL();
        } catch (const std::exception &) {
            // One failed row undoes the rows inserted before it, as nothing has been committed
            // yet. The message shows the statement, and the rethrow ends the loop and passes the
            // error on to the caller.
            q->Rollback();
            qz::MessageDlg(zeilen.join(u'\n'), qz::MessageType::Error, qz::DialogButton::Ok);
            throw;
        }
    }
    q->Commit();
}

// --- selection grid dialog -----------------------------------------------------------------------

TForm_Selektion_Feldauswahl::TForm_Selektion_Feldauswahl(QWidget *owner, TDM_Datenbanken &dm,
                                                         TSelektion_Hilfsklasse &selektion)
    : TForm_StdDlg(owner)
    , m_dm(dm)
    , m_selektion(selektion)
{
    setObjectName(QStringLiteral("Form_Selektion_Feldauswahl"));
    setWindowTitle(QStringLiteral("Feldauswahl"));
    setProperty("HelpContext", 10591);
    Button_Cancel->hide();
    Bereich = new Feldauswahl_Bereich(this, 1);
    Hauptlayout->insertWidget(0, Bereich, 1);
    resize(420, 700);
    Profildialog = Feldauswahl_Profildialog_Standard(dm);
    Bereich->Verbinden(
        this, [this] { Feld_Hinzufuegen(); }, [this] { Feld_Entfernen(); }, [this] { Feldauswahl_Laden(); },
        [this] { Feldauswahl_Speichern(); });
}

bool TForm_Selektion_Feldauswahl::Zeigen(QWidget *owner, TDM_Datenbanken &dm, TSelektion_Hilfsklasse &selektion)
{
    // The buttons change the columns of selektion at once, while the dialog is open. OK decides
    // only whether the data is fetched again; other results do not take the column changes back.
    TForm_Selektion_Feldauswahl d(owner, dm, selektion);
    if (d.exec() != static_cast<int>(qz::ModalResult::Ok))
        return false;
    selektion.Daten_Abrufen();
    return true;
}

// Describes the columns as comparable texts in their current order. A field column gives its
// number and a calculated one its short name after an equals sign, so field 17 and a calculated
// column named 17 become "17" and "=17" and stay distinct.
QStringList TForm_Selektion_Feldauswahl::Spaltenliste() const
{
    QStringList r;
    const TStatistikmodulBerechnungspalten &m = m_selektion.Matrix();
    for (int i = 0; i < m.Spaltenanzahl(); ++i) {
        const TStatistikmodulBerechnungspalte *s = m.GetSpalte(i);
        r << (s->Eingabefeld() ? QString::number(s->Eingabefeld()->ID()) : QStringLiteral("=") + s->Kuerzel());
    }
    return r;
}

void TForm_Selektion_Feldauswahl::FormShow()
{
    TForm_StdDlg::FormShow();
    {
        // The inner block ends the wait notice as soon as the trees are built.
        auto warten = qz::Dialogs::current().showWait(QStringLiteral("Erfassungsfelder werden geladen."));
        Bereich->Aufbauen(m_dm, [this](int feldId) { return m_selektion.Matrix().SpaltenindexVonFeld(feldId) != -1; });
    }
    // Takes the columns at showing time as the state that Feldauswahl_Speichern compares with.
    m_gezeigt = Spaltenliste();
}

// QDialog leads accept and reject through done, so the trees are released here for either outcome.
void TForm_Selektion_Feldauswahl::done(int r)
{
    Bereich->Abbauen();
    TForm_StdDlg::done(r);
}

void TForm_Selektion_Feldauswahl::Feld_Hinzufuegen()
{
    const int feld = Bereich->Gewaehltes_Feld();
    if (feld < 0)
        return;
    m_selektion.Spalte_Hinzufuegen(feld);
    Bereich->Nach_Aenderung();
}

void TForm_Selektion_Feldauswahl::Feld_Entfernen()
{
    const int feld = Bereich->Gewaehltes_Feld();
    // A field without a column is ignored before the question appears.
    if (feld < 0 || m_selektion.Matrix().SpaltenindexVonFeld(feld) == -1)
        return;
    if (!faFrageEntfernen())
        return;
    m_selektion.Spalte_Entfernen(feld);
    Bereich->Nach_Aenderung();
}

void TForm_Selektion_Feldauswahl::Feldauswahl_Laden()
{
    int profil = -1;
    if (!Profildialog || !Profildialog(this, 3, 1, profil))
        return;
    // m_gezeigt is left alone here, so loaded columns that differ from it can be saved to a
    // profile afterwards.
    m_selektion.Feldauswahl_Laden(profil, m_dm.GAA_Kennung_Aktiv);
    Bereich->Nach_Aenderung();
}

void TForm_Selektion_Feldauswahl::Feldauswahl_Speichern()
{
    // the columns themselves are compared: one field removed and another
    // added is a change
    const QStringList jetzt = Spaltenliste();
    // Unchanged columns end the save silently. Since the lists keep their order, two swapped
    // columns also count as a change.
    if (jetzt == m_gezeigt)
        return;
    int profil = -1;
    if (!Profildialog || !Profildialog(this, 3, 0, profil))
        return;
    m_selektion.Feldauswahl_Speichern(profil);
    // The saved state becomes the new basis, so pressing save again without a further change does
    // nothing; a cancelled dialog leaves the old basis in place.
    m_gezeigt = jetzt;
}

// --- reference-value characteristic -----------------------------------------------------------------

TForm_IRW_Feldauswahl::TForm_IRW_Feldauswahl(QWidget *owner, TDM_Datenbanken &dm, qz::data::DataSet &irwArten)
    : TForm_StdDlg(owner)
    , m_dm(dm)
    , m_arten(irwArten)
{
    setObjectName(QStringLiteral("Form_IRW_Feldauswahl"));
    setWindowTitle(QStringLiteral("Erfassungsfeld auswählen"));
    Bereich = new Feldauswahl_Bereich(this, 2);
    Hauptlayout->insertWidget(0, Bereich, 1);
    // adding has no meaning here: the button stays disabled
    Bereich->Aktion(QStringLiteral("ActionFeldauswahlAdd"))->setEnabled(false);
    btnLoeschen = new QPushButton(QStringLiteral("Merkmal &löschen"), Panel_X);
    btnLoeschen->setObjectName(QStringLiteral("btnLoeschen"));
    btnLoeschen->setToolTip(QStringLiteral("Löscht das ausgewählte Merkmal"));
    // Qt makes push buttons in a dialog auto-default; without this line the Enter key could
    // trigger the deletion while the button has the focus.
    btnLoeschen->setAutoDefault(false);
    btnLoeschen->setGeometry(4, 4, 120, 31);
    resize(420, 700);
    connect(btnLoeschen, &QPushButton::clicked, this, [this] { Merkmal_Loeschen(); });
}

// Maps the characteristic's number to its column: 0 gives VERGLEICHSGROESSE, 3 gives M3.
QString TForm_IRW_Feldauswahl::Spalte(int merkmal)
{
    return merkmal == 0 ? QStringLiteral("VERGLEICHSGROESSE") : QStringLiteral("M%1").arg(merkmal);
}

void TForm_IRW_Feldauswahl::FormShow()
{
    TForm_StdDlg::FormShow();
    auto warten = qz::Dialogs::current().showWait(QStringLiteral("Erfassungsfelder werden geladen."));
    // The empty function means that no field is marked as having a column.
    Bereich->Aufbauen(m_dm, {});
}

// Writes the value into the characteristic's column of the record on which m_arten stands, so the
// caller must have positioned it. A null value empties the column; either way the change is posted
// at once.
void TForm_IRW_Feldauswahl::Schreiben(const QVariant &wert)
{
    m_arten.edit();
    if (wert.isNull())
        m_arten.fieldByName(Spalte(Merkmal)).clear();
    else
        m_arten.fieldByName(Spalte(Merkmal)).setValue(wert);
    m_arten.post();
}

void TForm_IRW_Feldauswahl::done(int r)
{
    if (r == static_cast<int>(qz::ModalResult::Ok)) {
        // The field must be read before Abbauen, after which Gewaehltes_Feld returns -1.
        const int feld = Bereich->Gewaehltes_Feld();
        if (feld < 0) {
            // the characteristic needs a field: the dialog stays open
            qz::MessageDlg(QStringLiteral("Bitte wählen Sie ein Erfassungsfeld aus!"), qz::MessageType::Information,
                           qz::DialogButton::Ok);
            return;
        }
        Schreiben(feld);
    }
    Bereich->Abbauen();
    TForm_StdDlg::done(r);
}

// Empties the characteristic and closes the dialog through the base class, past the field check in
// done. The caller receives Cancel although the record has been changed.
void TForm_IRW_Feldauswahl::Merkmal_Loeschen()
{
    Schreiben(QVariant());
    Bereich->Abbauen();
    TForm_StdDlg::done(static_cast<int>(qz::ModalResult::Cancel));
}
