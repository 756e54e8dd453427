// A clerk's day in the running program, walked with the keyboard and the
// mouse on the windows as they show: the databases made the way the set-up
// script makes them, the login dialog, a new contract of a built plot with
// its land register, a building with its NHK 2010 figures and equipment
// standard form and a rental unit, saved; the free selection finds it, the
// result list shows its columns and the hit, the hit opens with what was
// entered, and a search profile saved over the result list brings its
// criteria back into the free selection, which finds the contract again.

#include "apps/quendra/programmanbindung.h"
#include "buildings/ui/tform_objektart_geb_bildschirm.h"
#include "contract/ui/tform_erfunb.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "shell/ui/tmainf.h"
#include "shell/wartung.h"
#include "standards/ui/tform_nhk2010_std_text.h"
#include "standards/ui/tstandardband.h"
#include "tests/support/einrichten.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QScrollArea>
#include <QSet>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUuid>

#include <deque>
#include <functional>

using namespace qz;

namespace {

// --- the clerk's hands -------------------------------------------------------------------------

// Lets the program work until the condition holds (at most ms).
bool warte(const std::function<bool()> &bis, int ms = 15000)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!bis()) {
        if (uhr.elapsed() > ms)
            return false;
        QTest::qWait(10);
    }
    return true;
}

QString ohneKuerzel(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Scrolls every scroll area above the widget so that it shows.
void inSicht(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *s = qobject_cast<QScrollArea *>(p))
            s->ensureWidgetVisible(w);
}

// A click into a window the window manager does not have in front makes it
// the active one (the offscreen platform has no window manager).
void aktivieren(QWidget *w)
{
    QWidget *fenster = w->window();
    if (!fenster->isActiveWindow()) {
        fenster->activateWindow();
        // a window that does not become active is caught by the click itself
        (void)QTest::qWaitForWindowActive(fenster, 1000);
    }
}

// True for a widget the clerk sees and may use.
bool bedienbar(const QWidget *w)
{
    return w && w->isVisible() && w->isEnabled();
}

void klicke(QWidget *w)
{
    ASSERT_TRUE(bedienbar(w)) << (w ? w->objectName().toStdString() : std::string("null"));
    inSicht(w);
    aktivieren(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The visible button of that caption (without its accelerator) in the window.
QAbstractButton *knopf(QWidget *fenster, const QString &text)
{
    for (QAbstractButton *b : fenster->findChildren<QAbstractButton *>())
        if (b->isVisible() && ohneKuerzel(b->text()).trimmed() == text)
            return b;
    return nullptr;
}

// Clicks into the field, replaces what it holds by typing and leaves it with Tab.
void tippe(QWidget *feld, const QString &text)
{
    klicke(feld);
    QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Tab);
}

// Opens the list with a click on its arrow, goes to the entry with the
// cursor keys and takes it with Enter; false when the list lacks it.
bool waehle(QComboBox *box, const QString &text)
{
    if (!bedienbar(box))
        return false;
    inSicht(box);
    aktivieren(box);
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    const QRect pfeil = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, pfeil.isValid() ? pfeil.center() : box->rect().center());
    QAbstractItemView *liste = box->view();
    if (!warte([liste] { return liste->isVisible(); }, 3000))
        return false;
    // the list as it shows now: leaving the field before may have filled it
    const int ziel = box->findText(text);
    if (ziel < 0) {
        QTest::keyClick(liste, Qt::Key_Escape);
        return false;
    }
    QTest::keyClick(liste, Qt::Key_Home);
    for (int i = 0; i < ziel; ++i)
        QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Return);
    warte([liste] { return !liste->isVisible(); }, 3000);
    return box->currentText() == text;
}

// Types into whatever has the focus, as the keyboard does.
void tasten(const QString &text)
{
    for (const QChar c : text) {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, c.toLatin1());
    }
}

void taste(Qt::Key k)
{
    QWidget *w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, k);
}

QString texte(const QComboBox *box)
{
    QStringList t;
    for (int i = 0; i < box->count(); ++i)
        t << box->itemText(i);
    return t.join(QLatin1Char('|'));
}

// The column of a grid by its heading; -1 when none has it.
int spalte(const QAbstractItemView *v, const QString &titel)
{
    const QAbstractItemModel *m = v->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == titel)
            return c;
    return -1;
}

QStringList ueberschriften(const QTableView *v)
{
    QStringList t;
    for (int c = 0; c < v->model()->columnCount(); ++c)
        if (!v->isColumnHidden(c))
            t << v->model()->headerData(c, Qt::Horizontal).toString();
    return t;
}

QStringList zeile(const QTableView *v, int r)
{
    QStringList t;
    for (int c = 0; c < v->model()->columnCount(); ++c)
        if (!v->isColumnHidden(c))
            t << v->model()->index(r, c).data().toString();
    return t;
}

// Clicks the cell of that heading in the row and types over it; Tab leaves it.
void zelle(QTableView *v, int r, const QString &titel, const QString &text)
{
    const int c = spalte(v, titel);
    ASSERT_GE(c, 0) << titel.toStdString() << ": " << ueberschriften(v).join('|').toStdString();
    const QModelIndex i = v->model()->index(r, c);
    v->scrollTo(i);
    aktivieren(v);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
    ASSERT_EQ(v->currentIndex(), i);
    tasten(text);
    taste(Qt::Key_Tab);
}

// With QZ_ARBEITSTAG_BILDER naming a folder, the window is saved there as
// <name>.png as it shows at this step.
void bild(QWidget *w, const char *name)
{
    const QString ordner = qEnvironmentVariable("QZ_ARBEITSTAG_BILDER");
    if (ordner.isEmpty() || !w)
        return;
    fprintf(stderr, "Schritt %s\n", name);
    QDir().mkpath(ordner);
    QTest::qWait(100);
    w->window()->grab().save(QDir(ordner).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

template <class T>
T *kind(QWidget *fenster, const char *name)
{
    return fenster ? fenster->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

// The page of that caption brought to the front with a click on its tab.
bool reiter(QTabWidget *tabs, const QString &titel)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (ohneKuerzel(tabs->tabText(i)) == titel && tabs->isTabVisible(i)) {
            QTabBar *leiste = tabs->tabBar();
            QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(i).center());
            return tabs->currentIndex() == i;
        }
    return false;
}

// The modal windows: each step names what it does in the next modal window
// that opens; a message box no step waits for is read and confirmed with
// Enter, its text kept for the test to look at.
class Modalfenster : public QObject
{
public:
    Modalfenster()
    {
        m_uhr.setInterval(20);
        connect(&m_uhr, &QTimer::timeout, this, [this] { Pruefen(); });
        m_uhr.start();
    }

    // What happens in the next modal window of the class (the first modal
    // window when empty) that is not showing now.
    void naechster(const char *klasse, std::function<void(QWidget *)> tun)
    {
        m_schritte.push_back({QString::fromLatin1(klasse), std::move(tun), QApplication::activeModalWidget()});
    }

    // The next message box must ask this; the clerk clicks the answer.
    void frage(const QString &text, const QString &antwort)
    {
        naechster("QMessageBox", [text, antwort](QWidget *w) {
            EXPECT_EQ(static_cast<QMessageBox *>(w)->text(), text);
            klicke(knopf(w, antwort));
        });
    }

    // Every step was taken.
    bool erledigt() const { return m_schritte.empty() && m_laufend == 0; }
    QString offen() const { return m_schritte.empty() ? QString() : m_schritte.front().klasse; }

    QStringList meldungen;
    // Nobody at the workstation: windows nobody waits for stay open; the
    // texts of the message boxes are kept.
    bool niemandDa = false;

private:
    struct Schritt {
        QString klasse;
        std::function<void(QWidget *)> tun;
        QPointer<QWidget> vorher;
    };

    void Pruefen()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (!m_schritte.empty()) {
            Schritt &s = m_schritte.front();
            if (w != s.vorher && (s.klasse.isEmpty() || w->inherits(s.klasse.toLatin1().constData()))) {
                // run from a timer of its own: this one goes on polling
                // while the step waits in a window it opens
                auto tun = std::move(s.tun);
                m_schritte.pop_front();
                ++m_laufend;
                QTimer::singleShot(0, w, [this, tun = std::move(tun), w] {
                    tun(w);
                    --m_laufend;
                });
                return;
            }
        }
        // a window nobody waits for: a message is read and confirmed with
        // Enter, any other window is cancelled after a while; both are kept
        if (niemandDa) {
            if (auto *box = qobject_cast<QMessageBox *>(w); box && !m_offen.contains(box)) {
                m_offen << box;
                meldungen << box->text();
            }
            return;
        }
        if (m_gesehen != w) {
            m_gesehen = w;
            m_seit.start();
            return;
        }
        auto *box = qobject_cast<QMessageBox *>(w);
        if (m_seit.elapsed() < (box ? 200 : 3000))
            return;
        m_gesehen = nullptr;
        if (box) {
            meldungen << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            meldungen << QStringLiteral("%1 \"%2\" abgebrochen")
                             .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
            else
                w->close();
        }
    }

    QTimer m_uhr;
    QList<QPointer<QWidget>> m_offen; // boxes nobody answers
    std::deque<Schritt> m_schritte;
    QPointer<QWidget> m_gesehen;
    int m_laufend = 0; // steps taken and not yet ended
    QElapsedTimer m_seit;
};

// --- the database as it holds the contract -------------------------------------------------------

QStringList zeilen(const QString &datei, const QString &sql)
{
    qz::fb::Database db;
    db.setDatabaseName(datei);
    db.open();
    qz::fb::Transaction t(&db);
    qz::fb::Statement st(&db, &t);
    st.setSql(sql);
    st.execute();
    QStringList ergebnis;
    for (; !st.eof(); st.next()) {
        QStringList w;
        for (int i = 0; i < st.columnCount(); ++i)
            w << st.value(i).toString();
        ergebnis << w.join(QLatin1Char('|'));
    }
    return ergebnis;
}

// --- the day ----------------------------------------------------------------------------------------

class Arbeitstag : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // the database folder of the settings, then `qzschema einrichten`
        // as run.sh calls it
        TModulspezifische_Einstellungen modul;
        modul.QZ_ModulName = QStringLiteral("Quendra");
        modul.Definiere_ModulRegKey();
        modul.SetPfad_Datenbank(dir.path());
        modul.SetGrafikanbindung_ArtGrafikanbindung(0);
        modul.SetPfad_Individualtabellen(dir.filePath(QStringLiteral("Individualtabellen")));
        for (const char *ordner : {"Nachschlagetabellen", "Textvorlagen"})
            modul.Schreibe_RegString(modul.QZ_ModulRegKey, QStringLiteral("Dateiablage"), QString::fromLatin1(ordner),
                                     dir.filePath(QString::fromLatin1(ordner)));
        test::Einrichten(QStringLiteral(QZ_QZSCHEMA), dir.path());
    }

    void TearDown() override
    {
        if (haupt) {
            haupt->close();
            QTest::qWait(50);
        }
        anbindung.reset();
        haupt.reset();
    }

    QString datenbank() const { return dir.filePath(QStringLiteral("quendra.gdb")); }

    // The program started as `Quendra` starts it, the first user logged in
    // through the login dialog.
    void anmelden()
    {
        haupt = std::make_unique<TMainF>();
        haupt->Parameter = {};
        haupt->Fehlerprotokoll_Datei = dir.filePath(QStringLiteral("Quendra.error.log"));
        haupt->GIS_Dienstname = QStringLiteral("qz_arbeitstag_") + QUuid::createUuid().toString(QUuid::Id128);
        haupt->Updatepruefung_Starten = [] {};
        anbindung = std::make_unique<qz::quendra::Programmanbindung>(*haupt);
        modal.naechster("TAnmeldungF", [](QWidget *d) {
            tippe(kind<QLineEdit>(d, "Ed_Benutzer"), QStringLiteral("Verwalter"));
            auto *passwort = kind<QLineEdit>(d, "Ed_Password");
            klicke(passwort);
            QTest::keyClicks(passwort, QStringLiteral("quendra"));
            QTest::keyClick(passwort, Qt::Key_Return);
        });
        haupt->resize(1366, 768);
        haupt->Fenster_Zeigen();
        ASSERT_TRUE(warte([this] {
            return (haupt->Werkzeugleiste() && !QApplication::activeModalWidget()) || haupt->Beendet();
        })) << modal.meldungen.join('\n').toStdString();
        ASSERT_FALSE(haupt->Beendet()) << modal.meldungen.join('\n').toStdString();
        ASSERT_TRUE(modal.erledigt());
        // the window manager gives the main window the focus once the
        // login dialog is gone (the offscreen platform has none)
        haupt->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(haupt.get()));
        bild(haupt.get(), "01_hauptfenster");
    }

    // A click on the tool-bar button of the action.
    void werkzeug(const char *aktion)
    {
        QAction *a = haupt->Aktion(QString::fromLatin1(aktion));
        ASSERT_NE(a, nullptr) << aktion;
        ASSERT_NE(haupt->Werkzeugleiste(), nullptr);
        QWidget *b = haupt->Werkzeugleiste()->widgetForAction(a);
        ASSERT_NE(b, nullptr) << aktion << " fehlt in der Werkzeugleiste";
        klicke(b);
    }

    // The work window of that class in the main window's area.
    template <class T>
    T *arbeitsfenster()
    {
        for (QMdiSubWindow *s : haupt->mdiArea()->subWindowList())
            if (auto *t = qobject_cast<T *>(s->widget()); t && s->isVisible())
                return t;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
                return t;
        return nullptr;
    }

    QTemporaryDir dir;
    Modalfenster modal;
    std::unique_ptr<TMainF> haupt;
    std::unique_ptr<qz::quendra::Programmanbindung> anbindung;
};

} // namespace

// Each subsystem enters its windows in the link table from its own folder;
// every window an action of the menus opens is there once the program's
// link routine ran, but for the windows of the interfaces this build does
// not contain (their actions say "nicht verfügbar").
TEST_F(Arbeitstag, EveryWindowOfTheActionsIsLinked)
{
    const QStringList ohne = {QStringLiteral("TForm_Immobilienmarktbericht")};
    haupt = std::make_unique<TMainF>();
    anbindung = std::make_unique<qz::quendra::Programmanbindung>(*haupt);
    const QStringList klassen = TMainF::Fensterklassen();
    ASSERT_TRUE(klassen.contains(QStringLiteral("TForm_Baupreisindextabelle")));
    QStringList fehlen;
    for (const QString &klasse : klassen)
        if (!haupt->Anbindung.Fenster.contains(klasse) && !ohne.contains(klasse))
            fehlen << klasse;
    EXPECT_TRUE(fehlen.isEmpty()) << fehlen.join(QStringLiteral(", ")).toStdString();
    // shown by its own handler after the open-window checks
    EXPECT_TRUE(haupt->Anbindung.Fenster.contains(QStringLiteral("TForm_AutomatischeAktualisierung")));
}

// The administrator asks the running programs to end ("Programmende
// anfordern") while the clerk is away from a new contract with its deed
// number typed: nobody answers the notice, which stands alone on the
// screen, and the program ends at the time it announced all the same. The
// contract is kept as the clerk left it (the close box's way, without its
// question), and the program's protocol says what became of it.
TEST_F(Arbeitstag, ProgrammendeAnfordernBeendetDasProgrammOhneAntwort)
{
    anmelden();
    werkzeug("Action_Kaufpreiserfassung");
    TForm_erfunb *e = nullptr;
    ASSERT_TRUE(warte([&] { return (e = arbeitsfenster<TForm_erfunb>()) != nullptr; }))
        << modal.meldungen.join('\n').toStdString();
    tippe(e->VD_Ed_Urkundennr, QStringLiteral("UR 17/2025"));
    const QString nummer = e->VD_RegNr->text() + QLatin1Char('/') + e->DBEdit2->text();
    // the countdown's clock: half a minute further at each look, its ticks
    // every 20 ms
    const QDateTime beginn(QDate(2025, 3, 14), QTime(9, 0, 0));
    int blicke = 0;
    QDateTime zuletzt;
    haupt->Uhr = [&] { return zuletzt = beginn.addSecs(30 * blicke++); };
    haupt->Wartungsreaktion().Timer_Wartung_Close.setInterval(20);
    modal.niemandDa = true;
    modal.meldungen.clear();
    // the request as the administration tool sends it
    {
        qz::fb::Database dbwart;
        dbwart.setDatabaseName(datenbank());
        dbwart.open();
        dbwart.executeImmediate(QStringLiteral("EXECUTE PROCEDURE P_QZWARTUNG"));
    }
    ASSERT_TRUE(warte([&] { return haupt->Wartung_Beenden && !haupt->isVisible(); }, 60000))
        << modal.meldungen.join('\n').toStdString();
    // the notice stood unanswered, alone, and the program ended at the
    // time it names
    ASSERT_EQ(modal.meldungen.size(), 1) << modal.meldungen.join('\n').toStdString();
    EXPECT_TRUE(modal.meldungen.first().endsWith(
        QStringLiteral("Das Programm wird sich in 5min selbst beenden (um 09:05:00 Uhr); ein geöffneter Vertrag wird "
                       "dabei mit den erfassten Angaben gespeichert.")))
        << modal.meldungen.first().toStdString();
    EXPECT_EQ(zuletzt, beginn.addSecs(5 * 60));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // the contract as the clerk left it
    EXPECT_EQ(zeilen(datenbank(), QStringLiteral("SELECT URKUNDENNR FROM VERTRAGSDATEN")),
              QStringList {QStringLiteral("UR 17/2025")});
    QFile protokoll(dir.filePath(QStringLiteral("Quendra.error.log")));
    ASSERT_TRUE(protokoll.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(protokoll.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Programmende wegen Datenbankwartung (angekündigt um 09:00:00): der neu "
                                             "erfasste Vertrag (Reg.-Nr. %1) wird mit den erfassten Angaben "
                                             "gespeichert und geschlossen.")
                                  .arg(nummer)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Programm wegen Datenbankwartung beendet."))) << text.toStdString();
}

TEST_F(Arbeitstag, VertragMitGebaeudeErfassenFindenOeffnenUndSuchprofil)
{
    anmelden();

    // --- a new contract ---------------------------------------------------------------------
    werkzeug("Action_Kaufpreiserfassung");
    TForm_erfunb *e = nullptr;
    ASSERT_TRUE(warte([&] { return (e = arbeitsfenster<TForm_erfunb>()) != nullptr; }))
        << modal.meldungen.join('\n').toStdString();
    const QString regnr = e->VD_RegNr->text();
    const QString jahr = e->DBEdit2->text();
    EXPECT_FALSE(regnr.isEmpty());
    tippe(e->BmDbDateEditVertragsdatum, QStringLiteral("14.03.2025"));
    ASSERT_TRUE(waehle(e->DBLookupComboBox2, QStringLiteral("Kaufvertrag")));
    tippe(e->VD_Ed_Gesamtkaufpreis, QStringLiteral("385000"));
    EXPECT_EQ(e->VD_Ed_Gesamtkaufpreis->text(), QStringLiteral("385.000,00"));
    ASSERT_TRUE(waehle(e->DBLC_Teilmarkt, QStringLiteral("bebaute Grundstücke")));
    ASSERT_TRUE(waehle(e->DBLC_Objektart, QStringLiteral("bebaute Grundstücke")))
        << texte(e->DBLC_Objektart).toStdString() << " / " << e->DBLC_Teilmarkt->currentText().toStdString();
    ASSERT_TRUE(waehle(e->DBLookupComboBox1, QStringLiteral("ja")));
    // a place the town database does not know yet: it is not added there
    modal.frage(QStringLiteral("Der gesuchte Ort wurde noch nicht in der Ortsdatenbank erfasst. Möchten Sie diesen "
                               "Eintrag nun vornehmen?"),
                QStringLiteral("Nein"));
    tippe(e->GD_Ed_Ort_Gemeinde, QStringLiteral("Weilingen"));
    ASSERT_TRUE(warte([&] { return modal.erledigt(); })) << modal.meldungen.join('\n').toStdString();
    // the land register and a parcel, in their grids
    if (e->GD_Grid_Grundbuch->model()->rowCount() == 0)
        klicke(knopf(e->GD_Nav_Grundbuch, QStringLiteral("+")));
    zelle(e->GD_Grid_Grundbuch, 0, QStringLiteral("Grundbuchbezirk"), QStringLiteral("Weilingen"));
    zelle(e->GD_Grid_Grundbuch, 0, QStringLiteral("Blatt"), QStringLiteral("4711"));
    klicke(knopf(e->GD_Nav_Kataster, QStringLiteral("+")));
    zelle(e->GD_Grid_Kataster, 0, QStringLiteral("Gemarkung"), QStringLiteral("Weilingen"));
    zelle(e->GD_Grid_Kataster, 0, QStringLiteral("Flur"), QStringLiteral("3"));
    zelle(e->GD_Grid_Kataster, 0, QStringLiteral("Flurstück"), QStringLiteral("117"));
    zelle(e->GD_Grid_Kataster, 0, QStringLiteral("Fläche [m²]"), QStringLiteral("620"));
    EXPECT_TRUE(modal.meldungen.isEmpty()) << modal.meldungen.join('\n').toStdString();
    bild(e, "02_vertrag");

    // --- a building with its NHK 2010 figures -----------------------------------------------
    ASSERT_TRUE(reiter(e->PageControl, QStringLiteral("Gebäudeübersicht")));
    TForm_Objektart_Geb_Bildschirm *g = nullptr;
    ASSERT_TRUE(warte([&] { return (g = e->findChild<TForm_Objektart_Geb_Bildschirm *>()) && g->isVisible(); }));
    if (g->Grid_Uebersicht->model()->rowCount() == 0)
        klicke(g->Knopf_Einfuegen);
    ASSERT_EQ(g->Grid_Uebersicht->model()->rowCount(), 1);
    tippe(g->Bezeichnung, QStringLiteral("Einfamilienhaus"));
    tippe(g->Edit_Baujahr, QStringLiteral("1974"));
    tippe(g->Edit_Wohnflaeche, QStringLiteral("140"));
    ASSERT_TRUE(waehle(g->Modell, QStringLiteral("NHK 2010"))) << texte(g->Modell).toStdString();
    ASSERT_TRUE(waehle(g->Bezugseinheit, QStringLiteral("Brutto- Grundfläche (BGF)")))
        << texte(g->Bezugseinheit).toStdString();
    tippe(g->Edit_Bezugswert, QStringLiteral("210"));
    ASSERT_GT(g->N2010_Nutzungsgruppe->count(), 0);
    const QString gruppe = g->N2010_Nutzungsgruppe->itemText(0);
    ASSERT_TRUE(waehle(g->N2010_Nutzungsgruppe, gruppe)) << texte(g->N2010_Nutzungsgruppe).toStdString();
    klicke(g->N2010_Gebaeudeart);
    ASSERT_TRUE(warte([&] { return g->N2010_Gebaeudeart->count() > 0; }, 2000));
    const QString art = g->N2010_Gebaeudeart->itemText(0);
    ASSERT_TRUE(waehle(g->N2010_Gebaeudeart, art)) << texte(g->N2010_Gebaeudeart).toStdString();
    taste(Qt::Key_Tab);
    bild(g, "03_gebaeude");

    // the equipment standard form: every building part on level 3
    QStringList stufensummen;
    modal.naechster("TForm_NHK2010_Std_Text", [&](QWidget *w) {
        auto *f = static_cast<TForm_NHK2010_Std_Text *>(w);
        int teile = 0;
        for (int r = 0; r < qz::standards::kZeilen; ++r) {
            TStandardband *band = f->JvSMB[r];
            if (!band->isVisible())
                continue;
            ++teile;
            if (!band->Ausgeklappt())
                klicke(band->findChild<QToolButton *>(QString(), Qt::FindDirectChildrenOnly));
            QPlainTextEdit *memo = f->Memos[r][2];
            f->JvScrollMax1->ensureWidgetVisible(memo);
            ASSERT_TRUE(bedienbar(memo)) << r;
            QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, memo->viewport()->rect().center());
        }
        EXPECT_GT(teile, 0);
        bild(f, "04_standardform");
        for (QLabel *l : f->Stufensumme)
            stufensummen << l->text();
        klicke(knopf(f, QStringLiteral("OK")));
    });
    klicke(g->Button_N2010);
    ASSERT_TRUE(warte([&] { return modal.erledigt(); })) << modal.offen().toStdString();
    EXPECT_EQ(stufensummen, QStringList({QStringLiteral("0,0%"), QStringLiteral("0,0%"), QStringLiteral("100,0%"),
                                         QStringLiteral("0,0%"), QStringLiteral("0,0%")}));

    // --- a rental unit in the income dialog ---------------------------------------------------
    QStringList summen;
    modal.naechster("TForm_Ertraege", [&](QWidget *d) {
        // the living area of the building came as its first unit
        auto *grid = kind<QTableView>(d, "DBGrid2");
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(grid->model()->index(0, spalte(grid, QStringLiteral("Fläche [m²]"))).data().toString(),
                  QStringLiteral("140"));
        zelle(grid, 0, QStringLiteral("Nutzung"), QStringLiteral("Wohnung"));
        zelle(grid, 0, QStringLiteral("marktüb.NKM/m² [€]"), QStringLiteral("8,5"));
        bild(d, "05_ertraege");
        for (const char *summe : {"DBEdit_FLAECHE_MEH_P", "DBEdit_MIETE_ORT_MONAT"})
            summen << (kind<QLineEdit>(d, summe) ? kind<QLineEdit>(d, summe)->text() : QString());
        // the first close reminds of the operating costs, the second closes
        modal.frage(
            QStringLiteral("Es wurden für das aktive Gebäude noch keine \r\nBewirtschaftungskosten eingegeben."),
            QStringLiteral("OK"));
        klicke(knopf(d, QStringLiteral("Schließen")));
        klicke(knopf(d, QStringLiteral("Schließen")));
    });
    klicke(g->Button_Ertraege);
    ASSERT_TRUE(warte([&] { return modal.erledigt(); })) << modal.offen().toStdString();
    EXPECT_EQ(summen, QStringList({QStringLiteral("140"), QStringLiteral("1.190,00")}));
    EXPECT_TRUE(modal.meldungen.isEmpty()) << modal.meldungen.join('\n').toStdString();

    // --- saved and closed ---------------------------------------------------------------------
    QPointer<TForm_erfunb> erfassung(e);
    modal.frage(QStringLiteral("Soll der Vertrag geschlossen werden?"), QStringLiteral("Ja"));
    klicke(knopf(e, QStringLiteral("Schließen")));
    ASSERT_TRUE(warte([&] { return !erfassung || !erfassung->isVisible(); }))
        << modal.meldungen.join('\n').toStdString();
    QTest::qWait(100);
    EXPECT_TRUE(modal.meldungen.isEmpty()) << modal.meldungen.join('\n').toStdString();
    const QStringList vertrag =
        zeilen(datenbank(),
               QStringLiteral(
                   "SELECT V.ID, V.KAUFPREIS, V.GR_ORTSNAME, V.ART, G.BEZEICHNUNG, G.BAUJAHR, N.NUTZUNGSGRUPPE, "
                   "N.GEWICHT_3, M.FLAECHE, "
                   "M.MIETE_ORT_QM, B.GRUNDBUCHBLATT, F.FLURSTUCK_1, F.FLAECHE FROM VERTRAGSDATEN V JOIN GEBAEUDE G ON "
                   "G.ID_VERTRAGSDATEN = V.ID "
                   "JOIN GRUNDBUCH B ON B.ID_VERTRAGSDATEN = V.ID JOIN FLURSTUECKE F ON F.ID_GRUNDBUCH = B.ID "
                   "JOIN NHK_2010 N ON N.ID_GEBAEUDE = G.ID JOIN MIETEINHEITEN M ON M.ID_GEBAEUDE = G.ID"));
    ASSERT_EQ(vertrag.size(), 1) << vertrag.join('\n').toStdString();
    EXPECT_EQ(vertrag[0].section(QLatin1Char('|'), 1).toStdString(),
              ("385000|Weilingen|2|Einfamilienhaus|1974|" + gruppe + "|100|140|8.5|4711|117|620").toStdString());

    // --- found by the free selection ------------------------------------------------------------
    auto suchen = [&](std::function<void(QWidget *)> kriterien) {
        modal.naechster("TForm_Suchen_FreieSelektion", [kriterien](QWidget *f) {
            kriterien(f);
            klicke(knopf(f, QStringLiteral("OK")));
        });
    };
    suchen([](QWidget *f) {
        ASSERT_TRUE(waehle(kind<QComboBox>(f, "CB_Teilmarkt"), QStringLiteral("bebaute Grundstücke")))
            << texte(kind<QComboBox>(f, "CB_Teilmarkt")).toStdString();
        tippe(kind<QLineEdit>(f, "SE_Grdst_Ort"), QStringLiteral("Weilingen"));
        bild(f, "06_freie_selektion");
    });
    werkzeug("Action_Suche_freie_Selektion");
    ASSERT_TRUE(warte([&] { return modal.erledigt(); })) << modal.offen().toStdString();
    QWidget *ergebnis = nullptr;
    ASSERT_TRUE(warte([&] {
        for (QMdiSubWindow *s : haupt->mdiArea()->subWindowList())
            if (s->isVisible() && s->widget()->inherits("TForm_Suchergebnis"))
                ergebnis = s->widget();
        return ergebnis != nullptr;
    })) << modal.meldungen.join('\n').toStdString();
    QLabel *anzahl = kind<QLabel>(ergebnis, "Label_Count");
    ASSERT_NE(anzahl, nullptr);
    EXPECT_EQ(anzahl->text(), QStringLiteral("1"));
    QTableView *liste = nullptr;
    for (const char *n : {"DBGrid1", "VirtualStringTree1"})
        if (auto *t = kind<QTableView>(ergebnis, n); t && t->isVisible())
            liste = t;
    ASSERT_NE(liste, nullptr);
    bild(ergebnis, "07_ergebnisliste");
    EXPECT_GE(ueberschriften(liste).size(), 3) << ueberschriften(liste).join('|').toStdString();
    ASSERT_EQ(liste->model()->rowCount(), 1);
    EXPECT_TRUE(zeile(liste, 0).join('|').contains(QStringLiteral("Weilingen")))
        << ueberschriften(liste).join('|').toStdString() << "\n"
        << zeile(liste, 0).join('|').toStdString();

    // --- the hit opened: what was entered -------------------------------------------------------
    aktivieren(liste);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->model()->index(0, 1)).center());
    klicke(knopf(ergebnis, QStringLiteral("Bearbeiten")));
    ASSERT_TRUE(warte([&] { return (e = arbeitsfenster<TForm_erfunb>()) != nullptr; }))
        << modal.meldungen.join('\n').toStdString();
    EXPECT_EQ(e->VD_RegNr->text(), regnr);
    EXPECT_EQ(e->DBEdit2->text(), jahr);
    EXPECT_EQ(e->BmDbDateEditVertragsdatum->text(), QStringLiteral("14.03.2025"));
    EXPECT_EQ(e->DBLookupComboBox2->currentText(), QStringLiteral("Kaufvertrag"));
    EXPECT_EQ(e->VD_Ed_Gesamtkaufpreis->text(), QStringLiteral("385.000,00"));
    EXPECT_EQ(e->DBLC_Teilmarkt->currentText(), QStringLiteral("bebaute Grundstücke"));
    EXPECT_EQ(e->DBLC_Objektart->currentText(), QStringLiteral("bebaute Grundstücke"));
    EXPECT_EQ(e->GD_Ed_Ort_Gemeinde->text(), QStringLiteral("Weilingen"));
    bild(e, "08_wieder_geoeffnet");
    ASSERT_TRUE(reiter(e->PageControl, QStringLiteral("Gebäudeübersicht")));
    ASSERT_TRUE(warte([&] { return (g = e->findChild<TForm_Objektart_Geb_Bildschirm *>()) && g->isVisible(); }));
    EXPECT_EQ(g->Bezeichnung->text(), QStringLiteral("Einfamilienhaus"));
    EXPECT_EQ(g->Edit_Baujahr->text(), QStringLiteral("1974"));
    erfassung = e;
    modal.frage(QStringLiteral("Soll der Vertrag geschlossen werden?"), QStringLiteral("Ja"));
    klicke(knopf(e, QStringLiteral("Schließen")));
    ASSERT_TRUE(warte([&] { return !erfassung || !erfassung->isVisible(); }))
        << modal.meldungen.join('\n').toStdString();
    QTest::qWait(100);
    // --- a search profile saved over the result list and searched with again -------------------
    modal.naechster("TForm_Suchprofile", [](QWidget *d) {
        tippe(kind<QLineEdit>(d, "EditProfilname"), QStringLiteral("Weilingen bebaut"));
        klicke(kind<QLineEdit>(d, "EditProfilname"));
        bild(d, "09_suchprofil_speichern");
        // Enter in the name confirms
        QTest::keyClick(kind<QLineEdit>(d, "EditProfilname"), Qt::Key_Return);
    });
    klicke(knopf(ergebnis, QStringLiteral("Suchprofil speichern")));
    ASSERT_TRUE(warte([&] { return modal.erledigt(); })) << modal.offen().toStdString();
    QString ort, teilmarkt;
    suchen([&](QWidget *f) {
        klicke(knopf(f, QStringLiteral("Zurücksetzen")));
        EXPECT_TRUE(kind<QLineEdit>(f, "SE_Grdst_Ort")->text().isEmpty());
        modal.naechster("TForm_Suchprofile", [](QWidget *d) {
            auto *baum = d->findChild<QTreeWidget *>();
            ASSERT_NE(baum, nullptr);
            const QList<QTreeWidgetItem *> k =
                baum->findItems(QStringLiteral("Weilingen bebaut"), Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(k.size(), 1);
            baum->scrollToItem(k[0]);
            aktivieren(baum);
            QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, baum->visualItemRect(k[0]).center());
            klicke(knopf(d, QStringLiteral("OK")));
        });
        klicke(knopf(f, QStringLiteral("Suchprofil öffnen")));
        ort = kind<QLineEdit>(f, "SE_Grdst_Ort")->text();
        teilmarkt = kind<QComboBox>(f, "CB_Teilmarkt")->currentText();
        bild(f, "10_suchprofil_geladen");
    });
    klicke(knopf(ergebnis, QStringLiteral("erneute Suchanfrage")));
    ASSERT_TRUE(warte([&] { return modal.erledigt(); })) << modal.offen().toStdString();
    EXPECT_EQ(ort, QStringLiteral("Weilingen"));
    EXPECT_EQ(teilmarkt, QStringLiteral("bebaute Grundstücke"));
    ASSERT_TRUE(warte([&] { return anzahl->text() == QStringLiteral("1"); }))
        << anzahl->text().toStdString() << modal.meldungen.join('\n').toStdString();
    EXPECT_TRUE(modal.meldungen.isEmpty()) << modal.meldungen.join('\n').toStdString();
}

// --- the example database -------------------------------------------------------------------------

namespace {

// The program on an example database as `run.sh --beispiel` makes it: the
// example contracts first, then the set-up adds the lookup database and
// the first program user.
class Beispieltag : public Arbeitstag
{
protected:
    void SetUp() override
    {
        QProcess p;
        p.start(QStringLiteral(QZ_QZSCHEMA), {QStringLiteral("beispiel"), datenbank(), QString::number(kAnzahl)});
        ASSERT_TRUE(p.waitForFinished(600000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        Arbeitstag::SetUp();
    }

    // enough contracts for every object type and contract kind of the examples
    static constexpr int kAnzahl = 80;
};

// The texts of the computed figures a page shows (the calculated and the
// read-only bound edits), by page and control.
void Berechnete_Texte(QWidget *seite, const QString &titel, std::map<QString, QString> &texte)
{
    for (TQZ_DBEdit *e : seite->findChildren<TQZ_DBEdit *>())
        if (e->isVisible() && (e->QZ_EditType() == ttCalc || e->ReadOnly()))
            texte[QStringLiteral("%1: %2 (%3)").arg(titel, e->objectName(), e->DataField())] = e->text();
}

} // namespace

// Every example contract opens and shows each of its pages without a
// message: shown read-only (as a closed contract is), and for editing where
// it is not closed (its close question answered); the close leaves no
// window behind. Shown read-only, a page holds the same computed figures as
// for editing; a building's incomes, with the operating costs the examples
// hold, close at the first click on "Schließen".
TEST_F(Beispieltag, JederBeispielvertragZeigtJedeSeiteOhneMeldung)
{
    anmelden();
    const QStringList vertraege =
        zeilen(datenbank(), QStringLiteral("SELECT ID, REG_NR || '/' || REG_JAHR, "
                                           "VERTRAGABGESCHLOSSEN FROM VERTRAGSDATEN ORDER BY ID"));
    ASSERT_EQ(vertraege.size(), kAnzahl);
    // the place list beside it holds the places of the examples
    EXPECT_EQ(zeilen(dir.filePath(QStringLiteral("nachschlag.gdb")), QStringLiteral("SELECT COUNT(*) FROM N_ORT")),
              QStringList {QStringLiteral("10")});
    QStringList befunde, abweichungen;
    QSet<QString> seiten;
    int bearbeitet = 0, ertraege = 0;
    for (const QString &v : vertraege) {
        std::map<QString, QString> betrachtet;
        const int id = v.section(QLatin1Char('|'), 0, 0).toInt();
        const QString name = v.section(QLatin1Char('|'), 1, 1);
        const bool abgeschlossen = v.section(QLatin1Char('|'), 2, 2) == QLatin1String("1");
        for (const bool nurLesen : {true, false}) {
            if (!nurLesen && abgeschlossen)
                continue;
            const QString wie = name + (nurLesen ? QStringLiteral(" (betrachtet)") : QStringLiteral(" (bearbeitet)"));
            qz::mainf::Erfassungsfenster *erfassung = haupt->Anbindung.Erfassung(true);
            ASSERT_NE(erfassung, nullptr);
            erfassung->Vertrag_Oeffnen(id, nurLesen, false);
            TForm_erfunb *e = nullptr;
            ASSERT_TRUE(warte([&] { return (e = arbeitsfenster<TForm_erfunb>()) != nullptr; })) << wie.toStdString();
            auto festhalten = [&](const QString &wo) {
                warte([&] { return !QApplication::activeModalWidget() && modal.erledigt(); }, 5000);
                for (const QString &m : std::as_const(modal.meldungen))
                    befunde << QStringLiteral("%1, %2: %3").arg(wie, wo, m);
                modal.meldungen.clear();
            };
            festhalten(QStringLiteral("Öffnen"));
            for (int i = 0; i < e->PageControl->count(); ++i) {
                if (!e->PageControl->isTabVisible(i))
                    continue;
                const QString titel = ohneKuerzel(e->PageControl->tabText(i));
                EXPECT_TRUE(reiter(e->PageControl, titel)) << wie.toStdString() << ", " << titel.toStdString();
                QTest::qWait(20);
                seiten << titel;
                festhalten(titel);
                // the incomes of a building with its operating costs close
                // at the first click
                auto *g = e->PageControl->widget(i)->findChild<TForm_Objektart_Geb_Bildschirm *>();
                if (g && g->isVisible() && bedienbar(g->Button_Ertraege)) {
                    modal.naechster("TForm_Ertraege",
                                    [](QWidget *d) { klicke(knopf(d, QStringLiteral("Schließen"))); });
                    klicke(g->Button_Ertraege);
                    festhalten(QStringLiteral("Erträge"));
                    ++ertraege;
                }
                std::map<QString, QString> texte;
                Berechnete_Texte(e->PageControl->widget(i), titel, texte);
                for (const auto &[wo, text] : texte) {
                    if (nurLesen)
                        betrachtet[wo] = text;
                    else if (const auto it = betrachtet.find(wo); it != betrachtet.end() && it->second != text)
                        abweichungen << QStringLiteral("%1 %2: betrachtet '%3', bearbeitet '%4'")
                                            .arg(name, wo, it->second, text);
                }
            }
            QPointer<TForm_erfunb> offen(e);
            if (!nurLesen) {
                modal.frage(QStringLiteral("Soll der Vertrag geschlossen werden?"), QStringLiteral("Ja"));
                ++bearbeitet;
            }
            e->Button_CloseClick();
            // closed and gone: the next contract gets a window of its own
            warte([&] { return offen.isNull(); }, 15000);
            festhalten(QStringLiteral("Schließen"));
            ASSERT_TRUE(offen.isNull()) << wie.toStdString() << ": " << befunde.join('\n').toStdString();
        }
    }
    EXPECT_TRUE(befunde.isEmpty()) << befunde.join('\n').toStdString();
    EXPECT_TRUE(abweichungen.isEmpty()) << abweichungen.join('\n').toStdString();
    EXPECT_GT(bearbeitet, 0);
    EXPECT_GT(ertraege, 0);
    // the example contracts show the building and the land pages
    for (const char *s : {"Gebäudeübersicht", "Gebäude/Erträge", "Boden", "Wohnungseigentum"})
        EXPECT_TRUE(seiten.contains(QString::fromUtf8(s))) << s;
}
