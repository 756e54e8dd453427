/*
 * Lets the clerk mark the plot of a contract as Arrondierungsfläche and choose one kind from radio
 * buttons spread over several tabs. The constructor builds tabs and rows from the tables of groups
 * and kinds; button, picture and description of a kind are tied together only by their object
 * names, a prefix followed by the key. FormShow loads the stored choice, a click on any of the
 * three goes through OnMasterClick, and done writes the result back. Code that takes the key from
 * a name relies on its being two characters long.
 */
#include "contract/ui/tform_arrondierung.h"

#include "contract/arrondierung.h"
#include "core/db_utils.h"
#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/query.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qz;
using namespace qz::contract;

namespace {

// The help context of the dialog by object type.
int arrondierungHilfe(int art)
{
    switch (art) {
    case 2: return 10522;
    case 3: return 10523;
    case 4: return 10524;
    // Also reached with 0, which FormShow passes when no contract row is open.
    default: return 10521;
    }
}

} // namespace

TForm_Arrondierung::TForm_Arrondierung(TDM_Datenbanken *Datenbanken, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dm(Datenbanken)
{
    setObjectName(QStringLiteral("Form_Arrondierung"));
    setWindowTitle(QStringLiteral("Arrondierungsflächen"));
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    CheckBox_Arrondierung = new QCheckBox(QStringLiteral("Grundstück ist Arrondierungsfläche"), flaeche);
    CheckBox_Arrondierung->setObjectName(QStringLiteral("CheckBox_Arrondierung"));
    layout->addWidget(CheckBox_Arrondierung);
    PageControl = new QTabWidget(flaeche);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl, 1);

    // a group box per tab; the groups 1 and 2 with two inner pages
    std::array<QGridLayout *, 6 * 3> raster {};
    int gruppe = 0;
    for (const Arrondierungsgruppe &g : Arrondierungsgruppen()) {
        auto *reiter = new QWidget(PageControl);
        auto *rl = new QVBoxLayout(reiter);
        auto *box = new QGroupBox(QString::fromUtf8(g.titel), reiter);
        rl->addWidget(box);
        auto *bl = new QVBoxLayout(box);
        // FormShow relies on the same split when it selects the inner page of the first two
        // groups.
        if (gruppe < 2) {
            Seiten[gruppe] = new QTabWidget(box);
            Seiten[gruppe]->setObjectName(QStringLiteral("PageControl%1").arg(gruppe + 1));
            for (int s = 1; s <= 2; ++s) {
                auto *seite = new QWidget(Seiten[gruppe]);
                // raster has three places per group: 0 for a group without inner pages, 1 and 2
                // for the pages. Page 2 of the second group is 1 * 3 + 2 = 5.
                raster[gruppe * 3 + s] = new QGridLayout(seite);
                Seiten[gruppe]->addTab(seite,
                                       s == 1 ? QStringLiteral("Seite 1 (a-d)") : QStringLiteral("Seite 2 (e-g)"));
            }
            bl->addWidget(Seiten[gruppe]);
        } else {
            auto *inhalt = new QWidget(box);
            raster[gruppe * 3] = new QGridLayout(inhalt);
            bl->addWidget(inhalt);
        }
        PageControl->addTab(reiter, QString::fromUtf8(g.reiter));
        ++gruppe;
    }
    std::array<int, 6 * 3> zeilen {};
    for (const Arrondierungsart &a : Arrondierungsarten()) {
        // gruppe counts from 1. The first two groups need seite 1 or 2 and the others 0, because
        // the remaining places hold no layout and r would be null. Group 3 with seite 0 gives 2 *
        // 3 + 0 = 6.
        const int platz = (a.gruppe - 1) * 3 + a.seite;
        QGridLayout *r = raster[platz];
        QWidget *eltern = r->parentWidget();
        const QString key = QString::fromLatin1(a.key);
        auto *rb = new QRadioButton(Arrondierungsbuchstabe(a), eltern);
        rb->setObjectName(QStringLiteral("rb") + key);
        // the kinds sit on several pages: the dialog keeps them exclusive
        rb->setAutoExclusive(false);
        // Connected to clicked and not to toggled, because setChecked from code does not emit
        // clicked; clearing and setting the buttons therefore starts no further click handling.
        connect(rb, &QRadioButton::clicked, this,
                [this, rb] { Fehler_Anzeigen([&] { OnMasterClick(rb->objectName()); }); });
        auto *bild = new QLabel(eltern);
        bild->setObjectName(QStringLiteral("Img") + key);
        bild->setFixedSize(120, 80);
        bild->setScaledContents(true);
        // A label has no click signal, so presses on picture and description are caught in
        // eventFilter.
        bild->installEventFilter(this);
        auto *text = new QLabel(Arrondierungsbeschreibung(a).replace(QLatin1Char(';'), QLatin1Char('\n')), eltern);
        text->setObjectName(QStringLiteral("Mem") + key);
        text->setWordWrap(true);
        text->installEventFilter(this);
        // Each place counts its own rows, so the kinds of a page stand below each other in table
        // order.
        const int z = zeilen[platz]++;
        r->addWidget(rb, z, 0, Qt::AlignTop);
        r->addWidget(bild, z, 1);
        r->addWidget(text, z, 2);
        r->setColumnStretch(2, 1);
        Radioknoepfe << rb;
    }
    Hauptlayout->insertWidget(0, flaeche, 1);
    resize(720, 520);
}

// Ignores case in the key and returns null for an unknown one, which callers must test.
QRadioButton *TForm_Arrondierung::Knopf(const QString &Key) const
{
    const QString name = QStringLiteral("rb") + Key;
    for (QRadioButton *rb : Radioknoepfe)
        if (rb->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return rb;
    return nullptr;
}

// A missing label or file is passed over, and the kind can still be chosen without its picture.
void TForm_Arrondierung::Lade_Bild(const QString &Key, const QString &Ordner)
{
    auto *bild = findChild<QLabel *>(QStringLiteral("Img") + Key);
    const QString datei = Ordner + QStringLiteral("arrondierung_") + Key + QStringLiteral(".png");
    if (!bild || !QFileInfo::exists(datei))
        return;
    bild->setPixmap(QPixmap(datei));
}

void TForm_Arrondierung::Lade_Bilder()
{
    // A preset Bildordner wins over the system path. Either kind of slash is accepted as an
    // ending, and one is added where it is missing: C:/System becomes
    // C:/System/Arrondierung_Bilder/. With no system path the folder is relative to the working
    // directory.
    QString ordner = Bildordner;
    if (ordner.isEmpty()) {
        TModulspezifische_Einstellungen *m = MainWindowLink::current().Modulspezifische_Einstellungen();
        QString system = m ? m->Pfad_System : QString();
        if (!system.isEmpty() && !system.endsWith(QLatin1Char('/')) && !system.endsWith(QLatin1Char('\\')))
            system += QLatin1Char('/');
        ordner = system + QStringLiteral("Arrondierung_Bilder");
    }
    if (!ordner.endsWith(QLatin1Char('/')) && !ordner.endsWith(QLatin1Char('\\')))
        ordner += QLatin1Char('/');
    for (const Arrondierungsart &a : Arrondierungsarten())
        Lade_Bild(QString::fromLatin1(a.key), ordner);
}

void TForm_Arrondierung::Alle_Abwaehlen()
{
    for (QRadioButton *rb : Radioknoepfe)
        rb->setChecked(false);
}

// Accepts the object name of a button, picture or description; the last two characters are the
// key, so for a key xy the names rbxy, Imgxy and Memxy all lead to the button rbxy. An unknown
// name changes nothing.
void TForm_Arrondierung::OnMasterClick(const QString &Name)
{
    if (Klick_Laeuft)
        return;
    Klick_Laeuft = true;
    // Clears the flag on each way out, including the early return and an exception; otherwise all
    // later clicks would be ignored.
    struct Zuruecksetzen {
        bool &b;
        ~Zuruecksetzen() { b = false; }
    } zuruecksetzen {Klick_Laeuft};
    QRadioButton *rb = Knopf(Name.right(2));
    if (!rb)
        return;
    Alle_Abwaehlen();
    // Set after the clearing, which also hit this button. As the buttons are not auto-exclusive, a
    // click on a checked one has switched it off, and this turns it on again.
    rb->setChecked(true);
    // Choosing a kind implies the mark, so the two cannot contradict each other after a click.
    if (!CheckBox_Arrondierung->isChecked())
        CheckBox_Arrondierung->setChecked(true);
}

// Empty when no button is checked. The loop does not stop at a hit, so it depends on OnMasterClick
// keeping at most one checked.
QString TForm_Arrondierung::Gewaehlter_Key() const
{
    QString key;
    for (QRadioButton *rb : Radioknoepfe)
        if (rb->isChecked())
            key = rb->objectName().right(2);
    return key;
}

void TForm_Arrondierung::FormShow()
{
    TForm_StdDlg::FormShow();
    Klick_Laeuft = false;
    data::Query &v = *m_dm->IBQuery_Vertragsdaten;
    const int hilfe = arrondierungHilfe(v.isActive() ? v.fieldByName(QStringLiteral("ART")).asInteger() : 0);
    setProperty("HelpContext", hilfe);
    BitBtn_Std_Help->setProperty("HelpContext", hilfe);
    Lade_Bilder();
    // Cleared before the early returns, so a dialog shown again does not keep the kind chosen last
    // time.
    Alle_Abwaehlen();
    if (!v.isActive())
        return;
    CheckBox_Arrondierung->setChecked(v.fieldByName(QStringLiteral("ARRONDIERUNG_FLAG")).asInteger() != 0);
    // Without the flag a stored kind is ignored and no button is set.
    if (!CheckBox_Arrondierung->isChecked())
        return;
    // a stored kind outside 0 .. 21 fails here, before anything is written
    const QString key = Arrondierungskey(v.fieldByName(QStringLiteral("ARRONDIERUNG_ART")).asInteger());
    QRadioButton *rb = key.isEmpty() ? nullptr : Knopf(key);
    if (!rb)
        return;
    rb->setChecked(true);
    // The kind number counts from 1 while the table counts from 0, hence art - 1: number 1 is
    // entry 0.
    const int art = Arrondierungstyp(key);
    const Arrondierungsart &a = Arrondierungsarten()[static_cast<size_t>(art - 1)];
    PageControl->setCurrentIndex(a.gruppe - 1);
    // Only groups 1 and 2 have inner pages; seite 2 there is tab index 1.
    if (a.gruppe <= 2)
        Seiten[a.gruppe - 1]->setCurrentIndex(a.seite - 1);
}

// Writes only on acceptance, with an editable and open contract. The base class closes the dialog
// last, so an error while writing leaves before that and the dialog stays open.
void TForm_Arrondierung::done(int r)
{
    if (r == QDialog::Accepted && !m_dm->Get_Read_Only() && m_dm->IBQuery_Vertragsdaten->isActive()) {
        // Worked out before the row goes into edit state, so an error here leaves the row
        // untouched.
        const Arrondierungswerte w = Arrondierung_Werte(CheckBox_Arrondierung->isChecked(), Gewaehlter_Key());
        data::Query &v = *m_dm->IBQuery_Vertragsdaten;
        Edit_DataSet(v);
        try {
            // Emptied first, so the kind stays null when none is to be stored and no earlier one
            // survives.
            v.fieldByName(QStringLiteral("ARRONDIERUNG_ART")).clear();
            v.fieldByName(QStringLiteral("ARRONDIERUNG_FLAG")).setAsInteger(w.flag);
            if (w.art_gesetzt)
                v.fieldByName(QStringLiteral("ARRONDIERUNG_ART")).setAsInteger(w.art);
        } catch (...) {
            // The row must not stay in edit state after an error, so it is posted with what was
            // set so far before the error goes on.
            Post_DataSet(v);
            throw;
        }
        Post_DataSet(v);
    }
    TForm_StdDlg::done(r);
}

// Serves the picture and description labels on which the constructor installed it. A left press is
// used up here and acts like a click on the button; everything else goes to the base class.
bool TForm_Arrondierung::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        const QString name = watched->objectName();
        Fehler_Anzeigen([&] { OnMasterClick(name); });
        return true;
    }
    return TForm_StdDlg::eventFilter(watched, e);
}
