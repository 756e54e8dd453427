/*
 * Lets the user pick a folder for each kind of file, a word processor and a web browser. Laden
 * fills the widgets from the module and standard settings, the click handlers work on the widgets
 * alone, and Speichern copies the widgets back; Laden itself already stores a detected program
 * where no path is set. The table kAblagen drives the folder list: row n of the list belongs to
 * entry n of the table, and the row's text holds kind and folder separated by a tab. Programs are
 * detected through replaceable functions that look at the desktop's configuration, the environment
 * and the search path.
 */
#include "shell/settings/ui/ts_pfadeinstellungen.h"

#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "platform/firebird/databasename.h"
#include "shell/settings/ui/tqz_einstellungenf.h"
#include "shell/settings/ui/tqz_einstellungenf_dialoge.h"
#include "shell/settings/ui/tww_suchenf.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTextStream>
#include <QVBoxLayout>

#include <iterator>

// These strings are stored as the version and compared again by Laden, so a changed value would
// make an existing default choice load as a manual one. kVersionManuell is also the caption of the
// manual radio buttons.
const QString TS_Pfadeinstellungen::kVersionTextverarbeitung = QStringLiteral("LibreOffice");
const QString TS_Pfadeinstellungen::kVersionBrowser = QStringLiteral("Standardbrowser");
const QString TS_Pfadeinstellungen::kVersionManuell = QStringLiteral("Manuelle Suche");

namespace {

constexpr int kTabweite = 170; // where the folder column of the list starts

// One kind of file: its cached field, or the reader and writer of a value
// that is written at once.
struct Ablage {
    // Read with fromUtf8, since some names hold umlauts.
    const char *art;
    // Null means that the value goes through lesen and schreiben; Laden and Speichern test this
    // member to choose the way.
    QString TModulspezifische_Einstellungen::*feld;
    QString (TModulspezifische_Einstellungen::*lesen)() const;
    void (TModulspezifische_Einstellungen::*schreiben)(const QString &);
};

// Must equal the table's name for the database, because Bt_BearbeitenClick compares against it to
// choose the folder dialog.
const QLatin1String kArtDatenbank("Datenbank");

using M = TModulspezifische_Einstellungen;
// Each entry sets either feld or both functions. The order is the order of the list rows, and
// Speichern finds the entry of a row by its index alone.
const Ablage kAblagen[] = {
    {"Datenbank", nullptr, &M::GetPfad_Datenbank, &M::SetPfad_Datenbank},
    {"Kaufpreisauskünfte", &M::Pfad_Kaufpreisauskuenfte, nullptr, nullptr},
    {"Statistiken", &M::Pfad_Statistiken, nullptr, nullptr},
    {"Auswertungen", &M::Pfad_Auswertungen, nullptr, nullptr},
    {"Textvorlagen", &M::Pfad_Textvorlagen, nullptr, nullptr},
    {"Print", &M::Pfad_Print, nullptr, nullptr},
    {"Temp", &M::Pfad_Temp, nullptr, nullptr},
    {"Nachschlagetabellen", &M::Pfad_Nachschlagetabellen, nullptr, nullptr},
    {"Individualtabellen", nullptr, &M::GetPfad_Individualtabellen, &M::SetPfad_Individualtabellen},
    {"System", &M::Pfad_System, nullptr, nullptr},
    {"Datenanalyse Excel", nullptr, &M::GetDatenanalyse_ExcelPfad, &M::SetDatenanalyse_ExcelPfad},
    {"Datenanalyse Text", nullptr, &M::GetDatenanalyse_TextPfad, &M::SetDatenanalyse_TextPfad},
    {"Prüfprotokolle", nullptr, &M::GetPfad_Pruefprotokolle, &M::SetPfad_Pruefprotokolle},
};

// The text before the first tab; an entry without a tab comes back whole.
QString art_von(const QString &eintrag)
{
    return eintrag.section(QLatin1Char('\t'), 0, 0);
}

// Draws kind and folder of an entry in two columns.
class AblageDelegate : public QStyledItemDelegate
{
public:
    AblageDelegate(const int &ausdehnung, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_ausdehnung(ausdehnung)
    { }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString text = o.text;
        // The style draws the background, selection and focus without any text; the two columns
        // are painted on top afterwards. With the text left in, it would appear twice.
        o.text.clear();
        QStyle *style = o.widget ? o.widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
        // The view uses the same painter for the other rows, so the changed pen must not leak out
        // of this call.
        painter->save();
        painter->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect r = o.rect.adjusted(2, 0, 0, 0);
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, art_von(text));
        // The rectangle already starts 2 pixels in, so the folder begins 172 pixels from the row's
        // left edge. A kind wider than 170 pixels would run into it.
        painter->drawText(r.adjusted(kTabweite, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          TS_Pfadeinstellungen::Ordner_von(text));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize s = QStyledItemDelegate::sizeHint(option, index);
        // The base class measures the text as a single run and knows nothing of the column offset,
        // so the page's computed width serves as the minimum. The height stays that of the style.
        return {qMax(m_ausdehnung, s.width()), s.height()};
    }

private:
    // A reference to the page's member, not a copy: when Scrollbalken_Dateiablage computes a new
    // width, the next sizeHint sees it without the delegate being told.
    const int &m_ausdehnung;
};

// The first program of a desktop entry's Exec line.
QString programm_aus_desktopdatei(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&f);
    // True only inside the main group. Other groups of a desktop entry, such as those for extra
    // actions, can have Exec lines of their own, which must not be taken.
    bool eintrag = false;
    while (!in.atEnd()) {
        const QString zeile = in.readLine().trimmed();
        if (zeile.startsWith(QLatin1Char('[')))
            eintrag = zeile == QLatin1String("[Desktop Entry]");
        else if (eintrag && zeile.startsWith(QLatin1String("Exec="))) {
            QString befehl = zeile.mid(5).trimmed();
            QString programm;
            // A quoted program may contain spaces: "/opt/my browser/run" %u gives /opt/my
            // browser/run, while browser %u gives browser. Arguments are dropped in both cases.
            if (befehl.startsWith(QLatin1Char('"')))
                programm = befehl.mid(1).section(QLatin1Char('"'), 0, 0);
            else
                programm = befehl.section(QLatin1Char(' '), 0, 0);
            if (programm.isEmpty())
                return QString();
            // The first Exec line decides, even if its program is not found and the result is
            // empty. An absolute path is returned without a look at the disk; Pfad_Zeigen checks
            // that the file exists.
            return QFileInfo(programm).isAbsolute() ? programm : QStandardPaths::findExecutable(programm);
        }
    }
    return QString();
}

// The desktop entry that handles web addresses by the desktop's mimeapps.list.
QString standardbrowser_aus_mimeapps()
{
    // The order is the precedence: configuration folders come before application folders, and
    // within each group Qt names the user's own folder first. The first entry that leads to a
    // program ends the search.
    QStringList listen;
    for (const QString &ordner : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        listen << ordner + QStringLiteral("/mimeapps.list");
    for (const QString &ordner : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        listen << ordner + QStringLiteral("/mimeapps.list");
    for (const QString &liste : listen) {
        QFile f(liste);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&f);
        bool vorgaben = false;
        while (!in.atEnd()) {
            const QString zeile = in.readLine().trimmed();
            if (zeile.startsWith(QLatin1Char('['))) {
                // Each group header sets the flag anew, so associations listed in other groups are
                // not taken for defaults.
                vorgaben = zeile == QLatin1String("[Default Applications]");
                continue;
            }
            if (!vorgaben
                || !(zeile.startsWith(QLatin1String("x-scheme-handler/http="))
                     || zeile.startsWith(QLatin1String("x-scheme-handler/https="))))
                continue;
            // One line can name several desktop entries: http=a.desktop;b.desktop; tries a.desktop
            // first and b.desktop next. An entry whose file is missing or whose program cannot be
            // found is passed over, and the search goes on with the following lines and files.
            for (const QString &id : zeile.section(QLatin1Char('='), 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QString datei = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id.trimmed());
                const QString programm = datei.isEmpty() ? QString() : programm_aus_desktopdatei(datei);
                if (!programm.isEmpty())
                    return programm;
            }
        }
    }
    return QString();
}

// True for an executable file; otherwise says so.
bool Ausfuehrbar(const QString &datei)
{
    // isFile is needed besides isExecutable because folders usually carry the execute permission
    // as well.
    const QFileInfo info(datei);
    if (info.isFile() && info.isExecutable())
        return true;
    qz::MessageDlg(QStringLiteral("Die Datei \"%1\" ist kein ausführbares Programm.\r\n"
                                  "Bitte wählen Sie ein Programm aus.")
                       .arg(QDir::toNativeSeparators(datei)),
                   qz::MessageType::Warning, qz::DialogButton::Ok);
    return false;
}

} // namespace

TEinstellungsseite *Erzeuge_TS_Pfadeinstellungen(TEinstellungskontext &kontext, QWidget *parent)
{
    return new TS_Pfadeinstellungen(kontext, parent);
}

TS_Pfadeinstellungen::TS_Pfadeinstellungen(TEinstellungskontext &kontext, QWidget *parent)
    : TEinstellungsseite(kontext, QStringLiteral("TS_Pfadeinstellungen"), QStringLiteral("&Pfadeinstellungen"), 801100,
                         parent)
{
    // --- file storage
    auto *ablage = new QGroupBox(QStringLiteral(" Dateiablage "), this);
    auto *ablageLayout = new QGridLayout(ablage);
    auto *artTitel = new QLabel(QStringLiteral("Dateiart:"), ablage);
    auto *ordnerTitel = new QLabel(QStringLiteral("Ablage:"), ablage);
    // As wide as the delegate's first column, so that the second title stands above the folders.
    artTitel->setFixedWidth(kTabweite);
    auto *titel = new QHBoxLayout;
    titel->setContentsMargins(4, 0, 0, 0);
    titel->setSpacing(0);
    titel->addWidget(artTitel);
    titel->addWidget(ordnerTitel, 1);
    ablageLayout->addLayout(titel, 0, 0, 1, 2);
    ListBox_Dateiablage = new QListWidget(ablage);
    ListBox_Dateiablage->setObjectName(QStringLiteral("ListBox_Dateiablage"));
    ListBox_Dateiablage->setItemDelegate(new AblageDelegate(m_ausdehnung, ListBox_Dateiablage));
    ListBox_Dateiablage->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBox_Dateiablage->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view measures one row and uses its size for all of them. This fits because sizeHint
    // gives every row at least the common width in m_ausdehnung.
    ListBox_Dateiablage->setUniformItemSizes(true);
    ablageLayout->addWidget(ListBox_Dateiablage, 1, 0, 1, 2);
    Bt_Bearbeiten = new TQZBitBtn(QStringLiteral("Bearbeiten..."), ablage);
    Bt_Bearbeiten->setEnabled(false);
    ablageLayout->addWidget(Bt_Bearbeiten, 2, 1, Qt::AlignRight);
    Label_Hinweis = new QLabel(
        QStringLiteral(" Die Einstellungen zur Dateiablage werden erst nach einem Neustart des Programms aktiv! "),
        ablage);
    Label_Hinweis->setWordWrap(true);
    Label_Hinweis->setMargin(4);
    ablageLayout->addWidget(Label_Hinweis, 3, 0, 1, 2);
    Label_Parameteraufruf = new QLabel(ablage);
    Label_Parameteraufruf->setWordWrap(true);
    Label_Parameteraufruf->hide();
    ablageLayout->addWidget(Label_Parameteraufruf, 4, 0, 1, 2);
    // Both signals are needed: currentRowChanged also covers the keyboard, while itemClicked
    // reports a click on the row that is already current.
    connect(ListBox_Dateiablage, &QListWidget::itemClicked, this, [this] { ListBox_DateiablageClick(); });
    connect(ListBox_Dateiablage, &QListWidget::currentRowChanged, this, [this] { ListBox_DateiablageClick(); });
    connect(ListBox_Dateiablage, &QListWidget::itemDoubleClicked, this, [this] {
        ListBox_DateiablageClick();
        Bt_BearbeitenClick();
    });
    connect(Bt_Bearbeiten, &QPushButton::clicked, this, &TS_Pfadeinstellungen::Bt_BearbeitenClick);

    // --- the two programs
    auto programmgruppe = [this](const QString &titel, const QString &fest, QRadioButton *&radioFest,
                                 QRadioButton *&radioManuell, QLabel *&labelFest, QLabel *&labelManuell,
                                 TQZBitBtn *&suchen, const QString &suchenText, TQZBitBtn *&starten,
                                 const QString &startenHinweis) {
        // The widget parameters are references to pointers, so this assigns the page's own
        // members. One routine can thus build both groups, and each member is valid only after its
        // call below.
        auto *gruppe = new QGroupBox(titel, this);
        auto *layout = new QGridLayout(gruppe);
        radioFest = new QRadioButton(fest, gruppe);
        radioManuell = new QRadioButton(kVersionManuell, gruppe);
        labelFest = new QLabel(gruppe);
        labelManuell = new QLabel(gruppe);
        for (QLabel *l : {labelFest, labelManuell}) {
            l->setTextInteractionFlags(Qt::TextSelectableByMouse);
            l->setMinimumWidth(150);
        }
        auto *knoepfe = new QButtonGroup(gruppe);
        knoepfe->addButton(radioFest);
        knoepfe->addButton(radioManuell);
        layout->addWidget(radioFest, 0, 0);
        layout->addWidget(labelFest, 0, 1);
        layout->addWidget(radioManuell, 1, 0);
        layout->addWidget(labelManuell, 1, 1);
        suchen = new TQZBitBtn(suchenText, gruppe);
        starten = new TQZBitBtn(QStringLiteral("Starten"), gruppe);
        starten->setToolTip(startenHinweis);
        auto *unten = new QHBoxLayout;
        unten->addWidget(suchen);
        unten->addStretch(1);
        unten->addWidget(starten);
        layout->addLayout(unten, 2, 0, 1, 2);
        layout->setColumnStretch(1, 1);
        return gruppe;
    };
    QGroupBox *textverarbeitung = programmgruppe(
        QStringLiteral(" Textverarbeitung "), QStringLiteral("LibreOffice Writer"), RadioButton_Textverarbeitung,
        RadioButton_Textverarbeitung_Manuell, Label_Textverarbeitung, Label_Textverarbeitung_Manuell,
        Bt_Textverarbeitung_Suchen, QStringLiteral("Textverarbeitung suchen..."), Bt_Textverarbeitung_Starten,
        QStringLiteral(" Ausgewählte Textverarbeitung starten "));
    QGroupBox *browser =
        programmgruppe(QStringLiteral(" Internet Browser "), QStringLiteral("Standardbrowser des Desktops"),
                       RadioButton_Browser, RadioButton_Browser_Manuell, Label_Browser, Label_Browser_Manuell,
                       Bt_Browser_Suchen, QStringLiteral("Internet Browser suchen..."), Bt_Browser_Starten,
                       QStringLiteral(" Ausgewählten Internet Browser starten "));
    connect(Bt_Textverarbeitung_Suchen, &QPushButton::clicked, this,
            &TS_Pfadeinstellungen::Bt_Textverarbeitung_SuchenClick);
    connect(Bt_Browser_Suchen, &QPushButton::clicked, this, &TS_Pfadeinstellungen::Bt_Browser_SuchenClick);
    connect(Bt_Textverarbeitung_Starten, &QPushButton::clicked, this,
            &TS_Pfadeinstellungen::Bt_Textverarbeitung_StartenClick);
    connect(Bt_Browser_Starten, &QPushButton::clicked, this, &TS_Pfadeinstellungen::Bt_Browser_StartenClick);

    auto *rechts = new QVBoxLayout;
    rechts->addWidget(textverarbeitung);
    rechts->addWidget(browser);
    rechts->addStretch(1);
    auto *seite = new QHBoxLayout(this);
    seite->addWidget(ablage, 3);
    seite->addLayout(rechts, 2);
}

QStringList TS_Pfadeinstellungen::Dateiarten()
{
    QStringList arten;
    for (const Ablage &a : kAblagen)
        arten << QString::fromUtf8(a.art);
    return arten;
}

QString TS_Pfadeinstellungen::Ordner_von(const QString &eintrag)
{
    // Everything after the first tab, further tabs included; empty if the entry has no tab.
    return eintrag.section(QLatin1Char('\t'), 1);
}

void TS_Pfadeinstellungen::Beim_Zeigen()
{
    const TDM_Datenbanken *dm = Kontext.DM;
    // Server and path must both be set. If one is missing, or there is no DM, the label stays
    // hidden and its text is left alone.
    const bool parameter = dm && !dm->Server_Name.isEmpty() && !dm->Server_Pfad.isEmpty();
    if (parameter)
        Label_Parameteraufruf->setText(QStringLiteral("Datenbank (Parameteraufruf): ") + dm->Server_Name
                                       + QLatin1Char(':') + dm->Server_Pfad);
    Label_Parameteraufruf->setVisible(parameter);
}

// --- loading ------------------------------------------------------------------------------------

QString TS_Pfadeinstellungen::Bestehende_Datei(const QString &pfad)
{
    // Hands back the path unchanged if it names an existing file. A folder, a missing file or an
    // empty path gives an empty string, which callers read as "not found".
    return !pfad.isEmpty() && QFileInfo(pfad).isFile() ? pfad : QString();
}

bool TS_Pfadeinstellungen::Pfad_Zeigen(QRadioButton *radio, QLabel *label, const QString &pfad)
{
    // A path whose file is gone empties the label and disables the button. The button's check mark
    // is not touched, so choosing another one is left to the caller.
    const QString datei = Bestehende_Datei(pfad);
    label->setText(datei);
    radio->setEnabled(!datei.isEmpty());
    return !datei.isEmpty();
}

void TS_Pfadeinstellungen::Laden()
{
    // Kontext.Standard and Kontext.Modul must be set here and in Speichern, as both are
    // dereferenced at once. The standard settings are taken as writable because detection may fill
    // them below.
    TStandardeinstellungen &standard = *Kontext.Standard;
    const TModulspezifische_Einstellungen &modul = *Kontext.Modul;

    // word processor
    Label_Textverarbeitung->clear();
    Label_Textverarbeitung_Manuell->clear();
    RadioButton_Textverarbeitung->setChecked(standard.Winword_Version == kVersionTextverarbeitung);
    // Any other non-empty version counts as a manual choice. Its path is shown as stored, without
    // the check for an existing file that Pfad_Zeigen makes for the detected program.
    if (!standard.Winword_Version.isEmpty() && standard.Winword_Version != kVersionTextverarbeitung) {
        RadioButton_Textverarbeitung_Manuell->setEnabled(true);
        RadioButton_Textverarbeitung_Manuell->setChecked(true);
        Label_Textverarbeitung_Manuell->setText(standard.Winword_Pfad);
    }
    // The search function may be empty, and calling an empty std::function throws; it then counts
    // as nothing found. The second pair of brackets calls the function that the first one returns.
    const QString textverarbeitung = Textverarbeitung_Finden() ? Textverarbeitung_Finden()() : QString();
    // Pfad_Zeigen has to stand first: it updates label and button, and && would skip it if a
    // stored path were tested before it. A detected program enters the settings only when no path
    // is stored, and then at once, before Speichern.
    if (Pfad_Zeigen(RadioButton_Textverarbeitung, Label_Textverarbeitung, textverarbeitung)
        && standard.Winword_Pfad.isEmpty()) {
        standard.Winword_Pfad = Label_Textverarbeitung->text();
        standard.Winword_Version = kVersionTextverarbeitung;
        RadioButton_Textverarbeitung->setChecked(true);
    }

    // browser (a version stored by older installations counts as the default browser)
    Label_Browser->clear();
    Label_Browser_Manuell->clear();
    const bool standardbrowser = standard.InternetExplorer_Version == kVersionBrowser
                                 || standard.InternetExplorer_Version == QLatin1String("Microsoft");
    // Every other version, an empty one included, selects the manual button and shows the stored
    // path.
    if (standardbrowser) {
        RadioButton_Browser->setChecked(true);
    } else {
        RadioButton_Browser_Manuell->setChecked(true);
        Label_Browser_Manuell->setText(standard.InternetExplorer_Pfad);
    }
    const QString browser = Browser_Finden() ? Browser_Finden()() : QString();
    const bool browserGefunden = Pfad_Zeigen(RadioButton_Browser, Label_Browser, browser);
    // Reads the label filled above and writes it back only if the file exists. With the default
    // browser stored the label is empty, so the manual button is disabled until
    // Bt_Browser_SuchenClick supplies a program.
    const bool manuellGefunden =
        Pfad_Zeigen(RadioButton_Browser_Manuell, Label_Browser_Manuell, Label_Browser_Manuell->text());
    if (standard.InternetExplorer_Pfad.isEmpty()) {
        if (manuellGefunden) {
            standard.InternetExplorer_Pfad = Label_Browser_Manuell->text();
            standard.InternetExplorer_Version = kVersionManuell;
            RadioButton_Browser_Manuell->setChecked(true);
        }
        // Stores the detected browser in place of the empty path, and sets version and button with
        // it so that the three agree.
        if (browserGefunden) {
            standard.InternetExplorer_Pfad = Label_Browser->text();
            standard.InternetExplorer_Version = kVersionBrowser;
            RadioButton_Browser->setChecked(true);
        }
    }

    // file storage
    ListBox_Dateiablage->clear();
    for (const Ablage &a : kAblagen) {
        const QString ordner = a.feld ? modul.*a.feld : (modul.*a.lesen)();
        ListBox_Dateiablage->addItem(QString::fromUtf8(a.art) + QLatin1Char('\t') + ordner);
    }
    // Needs the complete list, since the widest entry sets the width for all rows.
    Scrollbalken_Dateiablage();
    TQZ_EinstellungenF::Hinweisfarben_Setzen(Label_Hinweis, standard);
}

void TS_Pfadeinstellungen::Scrollbalken_Dateiablage()
{
    const QFontMetrics fm(ListBox_Dateiablage->font());
    int breitester = 0;
    for (int i = 0; i < ListBox_Dateiablage->count(); ++i) {
        QString text = ListBox_Dateiablage->item(i)->text();
        // The tab only separates the parts and is never drawn, so it must not add to the width.
        text.remove(QLatin1Char('\t'));
        breitester = qMax(breitester, fm.horizontalAdvance(text));
    }
    // Adds the column offset and 50 pixels of margin: a widest entry of 300 pixels gives 520.
    // Since kind and folder are both measured although the kind lies within the offset, the result
    // is on the generous side.
    m_ausdehnung = breitester + kTabweite + 50;
    // Makes the view ask for the size hints again; otherwise its scroll bar would keep the old
    // width.
    ListBox_Dateiablage->doItemsLayout();
}

// --- editing ----------------------------------------------------------------------------------------

void TS_Pfadeinstellungen::ListBox_DateiablageClick()
{
    QListWidgetItem *eintrag = ListBox_Dateiablage->currentItem();
    // Without a current row there is nothing to edit, so the button goes back to disabled.
    Bt_Bearbeiten->setEnabled(eintrag != nullptr);
    if (eintrag)
        Bt_Bearbeiten->setToolTip(QStringLiteral("Für die Dateiart  ") + art_von(eintrag->text())
                                  + QStringLiteral(" \neinen neuen Ablagepfad wählen."));
}

void TS_Pfadeinstellungen::Bt_BearbeitenClick()
{
    QListWidgetItem *eintrag = ListBox_Dateiablage->currentItem();
    if (!eintrag)
        return;
    const QString art = art_von(eintrag->text());
    // the databases may lie on a server: their folder is typed or picked
    const bool datenbank = art == kArtDatenbank;
    QString ordner = datenbank ? qz::einstellungen::Datenbankordner_Waehlen(window(), Ordner_von(eintrag->text()))
                               : qz::einstellungen::Ordner_Waehlen(
                                   window(), QStringLiteral("Ausgewählter Ordner für die Dateiart: ") + art,
                                   Ordner_von(eintrag->text()));
    // An empty result leaves the entry as it was.
    if (!ordner.isEmpty()) {
        // The test runs for every kind, not just the database. A folder on a server keeps its own
        // notation and gets its separator from withFolderSeparator, because QDir would convert it
        // by the rules of this machine. A local folder is converted and then completed by
        // Ergaenze_Backslash.
        if (qz::fb::parseDatabaseName(ordner).onServer()) {
            ordner = qz::fb::withFolderSeparator(ordner);
        } else {
            ordner = QDir::toNativeSeparators(ordner);
            Ergaenze_Backslash(ordner);
        }
        // Changes the list text only; the module settings follow in Speichern. The tab must stay,
        // since art_von and Ordner_von split at it.
        eintrag->setText(art + QLatin1Char('\t') + ordner);
        // The new folder may be wider than all the others, so the common width is computed again.
        Scrollbalken_Dateiablage();
    }
    ListBox_Dateiablage->setCurrentItem(eintrag);
    ListBox_Dateiablage->setFocus(Qt::OtherFocusReason);
}

bool TS_Pfadeinstellungen::Programm_Gewaehlt(const QString &titel, QString &datei)
{
    // datei receives the selection even if it turns out not to be executable, so callers have to
    // go by the return value.
    datei = qz::einstellungen::Datei_Waehlen(window(), titel, QStringLiteral("Ausführbare Dateien (*)"),
                                             QStringLiteral("/usr/bin"));
    return !datei.isEmpty() && Ausfuehrbar(datei);
}

void TS_Pfadeinstellungen::Bt_Textverarbeitung_SuchenClick()
{
    TWW_SuchenF suche(window());
    // Ausfuehrbar comes last because it shows a message: a cancelled dialog or an empty path ends
    // silently, and only a real choice that cannot be run is reported.
    if (qz::einstellungen::Modal_Ausfuehren(suche) != QDialog::Accepted || suche.Programmpfad.isEmpty()
        || !Ausfuehrbar(suche.Programmpfad))
        return;
    Label_Textverarbeitung_Manuell->setText(suche.Programmpfad);
    RadioButton_Textverarbeitung_Manuell->setEnabled(true);
    RadioButton_Textverarbeitung_Manuell->setChecked(true);
}

void TS_Pfadeinstellungen::Bt_Browser_SuchenClick()
{
    QString datei;
    if (!Programm_Gewaehlt(QStringLiteral("Internet Browser suchen"), datei))
        return;
    Label_Browser_Manuell->setText(datei);
    // Laden disables this button when there is no manual program; now that one is chosen, it
    // becomes available again.
    RadioButton_Browser_Manuell->setEnabled(true);
    RadioButton_Browser_Manuell->setChecked(true);
}

void TS_Pfadeinstellungen::Bt_Textverarbeitung_StartenClick()
{
    // Goes by the buttons and labels rather than the stored settings, so a new choice can be tried
    // before it is saved. With neither button checked the pointer stays null and nothing is
    // started.
    const QLabel *label = RadioButton_Textverarbeitung_Manuell->isChecked() ? Label_Textverarbeitung_Manuell
                          : RadioButton_Textverarbeitung->isChecked()       ? Label_Textverarbeitung
                                                                            : nullptr;
    if (label && !label->text().isEmpty())
        Starte_Programm(label->text(), {}, false, false);
}

void TS_Pfadeinstellungen::Bt_Browser_StartenClick()
{
    const QLabel *label = RadioButton_Browser_Manuell->isChecked() ? Label_Browser_Manuell
                          : RadioButton_Browser->isChecked()       ? Label_Browser
                                                                   : nullptr;
    if (label && !label->text().isEmpty())
        Starte_Programm(label->text(), {}, false, false);
}

// --- saving --------------------------------------------------------------------------------------------

void TS_Pfadeinstellungen::Speichern()
{
    TStandardeinstellungen &standard = *Kontext.Standard;
    // Cleared first so that version and path are both empty when neither button is checked. The
    // next Laden takes an empty path as leave to enter a detected word processor.
    standard.Winword_Version.clear();
    standard.Winword_Pfad.clear();
    if (RadioButton_Textverarbeitung->isChecked()) {
        standard.Winword_Version = kVersionTextverarbeitung;
        standard.Winword_Pfad = Label_Textverarbeitung->text();
    } else if (RadioButton_Textverarbeitung_Manuell->isChecked()) {
        standard.Winword_Version = kVersionManuell;
        standard.Winword_Pfad = Label_Textverarbeitung_Manuell->text();
    }
    standard.InternetExplorer_Version.clear();
    standard.InternetExplorer_Pfad.clear();
    if (RadioButton_Browser->isChecked()) {
        // Also replaces the older version value that Laden accepts for the default browser, so it
        // disappears from the settings with the first save.
        standard.InternetExplorer_Version = kVersionBrowser;
        standard.InternetExplorer_Pfad = Label_Browser->text();
    } else if (RadioButton_Browser_Manuell->isChecked()) {
        standard.InternetExplorer_Version = kVersionManuell;
        standard.InternetExplorer_Pfad = Label_Browser_Manuell->text();
    }

    TModulspezifische_Einstellungen &modul = *Kontext.Modul;
    // The second bound keeps the index inside the table. If the list has not been filled by Laden,
    // the loop does not run and no stored folder is overwritten.
    for (int i = 0; i < ListBox_Dateiablage->count() && i < int(std::size(kAblagen)); ++i) {
        const Ablage &a = kAblagen[i];
        const QString ordner = Ordner_von(ListBox_Dateiablage->item(i)->text());
        if (a.feld)
            modul.*a.feld = ordner;
        else
            (modul.*a.schreiben)(ordner);
    }
}

// --- detection ----------------------------------------------------------------------------------------

std::function<QString()> &TS_Pfadeinstellungen::Textverarbeitung_Finden()
{
    // Returned by reference, so an assignment to the result replaces the search for all later
    // calls of Laden. An empty function is allowed there and means that nothing is found.
    static std::function<QString()> suche = &TS_Pfadeinstellungen::Finde_Textverarbeitung;
    return suche;
}

std::function<QString()> &TS_Pfadeinstellungen::Browser_Finden()
{
    static std::function<QString()> suche = &TS_Pfadeinstellungen::Finde_Browser;
    return suche;
}

QString TS_Pfadeinstellungen::Finde_Textverarbeitung()
{
    // The first name found in the search path wins: with libreoffice and soffice both present,
    // libreoffice is taken. The result is empty if none of them exists.
    for (const char *name : {"lowriter", "libreoffice", "soffice"}) {
        const QString pfad = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!pfad.isEmpty())
            return pfad;
    }
    return QString();
}

QString TS_Pfadeinstellungen::Finde_Browser()
{
    // The desktop's own default comes first, then the environment variable, then generic starters.
    // A source that yields no program passes on to the next.
    QString pfad = standardbrowser_aus_mimeapps();
    if (!pfad.isEmpty())
        return pfad;
    // The variable may list several programs separated by colons; only the first is considered, so
    // a:b gives a. An absolute path is taken as it stands, a bare name is looked up in the search
    // path.
    const QString umgebung = qEnvironmentVariable("BROWSER").section(QLatin1Char(':'), 0, 0).trimmed();
    if (!umgebung.isEmpty()) {
        pfad = QFileInfo(umgebung).isAbsolute() ? umgebung : QStandardPaths::findExecutable(umgebung);
        if (!pfad.isEmpty())
            return pfad;
    }
    // Last resort: these commands hand over to whatever browser the system has set up, so the
    // label then shows the starter and not the browser itself.
    for (const char *name : {"x-www-browser", "xdg-open"}) {
        pfad = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!pfad.isEmpty())
            return pfad;
    }
    return QString();
}
