/*
 * Searches folder trees for a program file and offers the copies found, each with its LibreOffice
 * version, for selection. Bt_Suche_startenClick picks the start folders and runs GetAllFiles,
 * which descends recursively and adds entries to the list. The search runs in the GUI thread and
 * handles events between folders; that is how Bt_AbbrechenClick can set m_abbruch, which the loops
 * check. Eintrag and Pfad_von are counterparts: the list keeps the path only inside the entry
 * text, from which the selection recovers it.
 */
#include "shell/settings/ui/tww_suchenf.h"

#include "core/dialogs.h"
#include "shell/settings/ui/tqz_einstellungenf_dialoge.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

// Pfad_von relies on this form: one "#" followed by exactly two spaces. A change here needs the
// same change of the offset there.
const QString kTrenner = QStringLiteral("  #  ");

// Folders of the system's own pseudo file systems: they hold no programs.
bool Pseudoordner(const QString &ordner)
{
    // Whole paths are compared, so "/proc" matches but "/opt/proc" does not. That suffices, since
    // GetAllFiles checks each subfolder before entering it and so never gets below a match.
    for (const char *p : {"/proc", "/sys", "/dev", "/run"})
        if (ordner == QLatin1String(p))
            return true;
    return false;
}

// "Major.Minor" from the value of one of the keys of LibreOffice's settings
// files that name the installation's version ("ProductKey=LibreOffice 7.4").
bool Version_aus_Datei(const QString &datei, int &major, int &minor)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    static const QRegularExpression zahl(QStringLiteral("(\\d+)\\.(\\d+)"));
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString zeile = in.readLine().trimmed();
        // The key is the text before the first "="; lines with other keys are passed over.
        const QString schluessel = zeile.section(QLatin1Char('='), 0, 0).trimmed();
        if (schluessel.compare(QLatin1String("ProductVersion"), Qt::CaseInsensitive) != 0
            && schluessel.compare(QLatin1String("ProductKey"), Qt::CaseInsensitive) != 0)
            continue;
        // Takes the first pair of numbers after the "=": "LibreOffice 7.4" gives 7 and 4, and
        // "7.4.2" gives the same. A value without such a pair does not end the search; later lines
        // are still read.
        const QRegularExpressionMatch m = zahl.match(zeile.section(QLatin1Char('='), 1));
        if (m.hasMatch()) {
            major = m.captured(1).toInt();
            minor = m.captured(2).toInt();
            return true;
        }
    }
    return false;
}

} // namespace

TWW_SuchenF::TWW_SuchenF(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TWW_SuchenF"));
    setWindowTitle(QStringLiteral("Textverarbeitung suchen"));

    auto *gruppe = new QGroupBox(QStringLiteral("  Textverarbeitung  -  suchen  "), this);
    auto *raster = new QGridLayout(gruppe);
    raster->addWidget(new QLabel(QStringLiteral("Programmdatei:"), gruppe), 0, 0);
    Edit_Dateiname = new QLineEdit(QStringLiteral("soffice"), gruppe);
    raster->addWidget(Edit_Dateiname, 0, 1, 1, 2);
    raster->addWidget(new QLabel(QStringLiteral("Startordner:"), gruppe), 1, 0);
    ComboBox_Startordner = new QComboBox(gruppe);
    ComboBox_Startordner->setEditable(true);
    ComboBox_Startordner->addItems(
        {QStringLiteral("/"), QStringLiteral("/usr"), QStringLiteral("/opt"), QDir::homePath()});
    raster->addWidget(ComboBox_Startordner, 1, 1);
    Bt_Ordner_Waehlen = new QPushButton(QStringLiteral("..."), gruppe);
    Bt_Ordner_Waehlen->setToolTip(QStringLiteral(" Startordner wählen "));
    raster->addWidget(Bt_Ordner_Waehlen, 1, 2);

    // The first pair of parentheses fetches the function, the second runs it. The label and hint
    // keep the folders of this moment, while each search asks again.
    const QString ordner = Programmordner()().join(QStringLiteral(" und "));
    const QString hinweis = QStringLiteral(" Es wird nur in den Ordnern ") + ordner + QStringLiteral(" gesucht. ")
                            + QStringLiteral("\r")
                            + QStringLiteral(" In der Regel sind die Anwendungsprogramme dort installiert. ");
    CheckBox_Programmordner = new QCheckBox(gruppe);
    CheckBox_Programmordner->setChecked(true);
    Label_Programmordner = new QLabel(QStringLiteral("Suche nur in den Ordnern ") + ordner, gruppe);
    Label_Programmordner->setBuddy(CheckBox_Programmordner);
    for (QWidget *w : {static_cast<QWidget *>(CheckBox_Programmordner), static_cast<QWidget *>(Label_Programmordner)})
        w->setToolTip(hinweis);
    auto *option = new QHBoxLayout;
    option->addWidget(CheckBox_Programmordner);
    option->addWidget(Label_Programmordner, 1);
    raster->addLayout(option, 2, 0, 1, 3);

    LB_Suchergebnis = new QListWidget(gruppe);
    LB_Suchergebnis->setToolTip(QStringLiteral(" Bitte gewünschten Eintrag markieren "));
    LB_Suchergebnis->setMinimumSize(460, 140);
    raster->addWidget(LB_Suchergebnis, 3, 0, 1, 3);
    Animation = new QProgressBar(gruppe);
    // An equal minimum and maximum make the bar a busy indicator; the number of folders is not
    // known beforehand.
    Animation->setRange(0, 0);
    Animation->setTextVisible(false);
    Animation->setMaximumHeight(12);
    Animation->hide();
    raster->addWidget(Animation, 4, 0, 1, 3);
    Label_Ordner = new QLabel(gruppe);
    Label_Ordner->setMinimumWidth(300);
    raster->addWidget(Label_Ordner, 5, 0, 1, 3);
    raster->setColumnStretch(1, 1);

    Bt_Suche_starten = new QPushButton(QStringLiteral("&Suchen"), this);
    Bt_Suche_starten->setToolTip(QStringLiteral(" Suche starten "));
    Bt_Suche_starten->setDefault(true);
    Bt_OK = new QPushButton(QStringLiteral("&OK"), this);
    Bt_OK->setToolTip(QStringLiteral(" Markierten Eintrag übernehmen "));
    Bt_OK->setEnabled(false);
    Bt_Abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    // Without auto-default, none of these three becomes the default button merely by receiving the
    // focus, so "Suchen" keeps that role among them.
    for (QPushButton *b : {Bt_Suche_starten, Bt_OK, Bt_Abbrechen})
        b->setAutoDefault(false);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Bt_Suche_starten);
    knoepfe->addStretch(1);
    knoepfe->addWidget(Bt_OK);
    knoepfe->addWidget(Bt_Abbrechen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gruppe, 1);
    layout->addLayout(knoepfe);

    connect(Bt_Suche_starten, &QPushButton::clicked, this, &TWW_SuchenF::Bt_Suche_startenClick);
    // Reacts to the current row rather than to clicks, so selection by keyboard counts too.
    connect(LB_Suchergebnis, &QListWidget::currentRowChanged, this, &TWW_SuchenF::LB_SuchergebnisClick);
    connect(Bt_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Bt_Abbrechen, &QPushButton::clicked, this, &TWW_SuchenF::Bt_AbbrechenClick);
    connect(Bt_Ordner_Waehlen, &QPushButton::clicked, this, [this] {
        const QString gewaehlt = qz::einstellungen::Ordner_Waehlen(this, QStringLiteral("Startordner wählen"),
                                                                   ComboBox_Startordner->currentText());
        if (!gewaehlt.isEmpty()) {
            ComboBox_Startordner->setEditText(gewaehlt);
            // With the option still on, the search would ignore the folder just chosen.
            CheckBox_Programmordner->setChecked(false);
        }
    });
    Label_Ordner->hide();
}

// Returns a reference to one function shared by all dialogs; assigning to it changes the folders
// for the whole process.
std::function<QStringList()> &TWW_SuchenF::Programmordner()
{
    static std::function<QStringList()> ordner = [] {
        return QStringList {QStringLiteral("/usr/lib"), QStringLiteral("/opt")};
    };
    return ordner;
}

bool TWW_SuchenF::Lese_Version(const QString &programm, int &major, int &minor)
{
    major = 0;
    minor = 0;
    const QFileInfo info(programm);
    // Resolves symbolic links, because the settings files lie beside the real file: for a link
    // /usr/bin/soffice to /opt/office/program/soffice, /opt/office/program is read. The result is
    // empty if the file does not exist.
    const QString echt = info.canonicalFilePath();
    if (echt.isEmpty())
        return false;
    const QDir ordner = QFileInfo(echt).absoluteDir();
    // versionrc goes first; bootstraprc is read only if that gives no version.
    for (const char *datei : {"versionrc", "bootstraprc"})
        if (Version_aus_Datei(ordner.filePath(QLatin1String(datei)), major, minor))
            return true;
    major = 0;
    minor = 0;
    return false;
}

// The result of Lese_Version is not needed: on failure both numbers are 0 and the entry reads
// "Version 0.0". The path is appended after arg(), so a "%1" in it stays untouched.
QString TWW_SuchenF::Eintrag(const QString &programm)
{
    int major = 0;
    int minor = 0;
    Lese_Version(programm, major, minor);
    return QStringLiteral("Version %1.%2").arg(major).arg(minor) + kTrenner + programm;
}

QString TWW_SuchenF::Pfad_von(const QString &eintrag)
{
    // In "Version 7.4  #  /opt/soffice" the "#" is at index 13 and the path starts at 16. The
    // first "#" counts, so further ones in the path do no harm. Text without "#" gives an empty
    // path.
    const qsizetype stelle = eintrag.indexOf(QLatin1Char('#'));
    return stelle < 0 ? QString() : eintrag.mid(stelle + 3);
}

void TWW_SuchenF::Bt_Suche_startenClick()
{
    // Events are handled during the search, so this can be called again while it runs; a second
    // search would clear the list under the first.
    if (m_sucht)
        return;
    // Only the file name is kept: "/usr/bin/soffice" becomes "soffice", while "/usr/bin/" leaves
    // nothing and leads to the message. As a QDir name filter it may contain the wildcards * and
    // ?.
    const QString name = QFileInfo(Edit_Dateiname->text().trimmed()).fileName();
    if (name.isEmpty()) {
        qz::MessageDlg(QStringLiteral("Bitte geben Sie den Namen der Programmdatei ein."), qz::MessageType::Information,
                       qz::DialogButton::Ok);
        Edit_Dateiname->setFocus();
        return;
    }
    Bt_OK->setEnabled(false);
    Programmpfad.clear();
    // Still true after a cancelled search and would end the new one at once.
    m_abbruch = false;
    LB_Suchergebnis->clear();
    Label_Ordner->clear();
    Label_Ordner->show();
    // Override cursors are stacked, so each one needs its restoreOverrideCursor; a return added in
    // between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Animation->show();

    QStringList start;
    if (CheckBox_Programmordner->isChecked())
        start = Programmordner()();
    else
        start << ComboBox_Startordner->currentText().trimmed();

    m_sucht = true;
    for (const QString &ordner : std::as_const(start)) {
        if (m_abbruch)
            break;
        // QDir takes an empty path as the current directory, which nobody asked to search.
        if (!ordner.isEmpty())
            GetAllFiles(QDir::cleanPath(ordner), name);
    }
    m_sucht = false;
    Animation->hide();
    QApplication::restoreOverrideCursor();
    Label_Ordner->clear();
    Label_Ordner->hide();

    const QString datei = QLatin1Char('"') + name + QLatin1Char('"');
    if (m_abbruch) {
        qz::MessageDlg(QStringLiteral("Die Suche wurde vom Anwender abgebrochen!"), qz::MessageType::Information,
                       qz::DialogButton::Ok);
    } else if (LB_Suchergebnis->count() > 0) {
        qz::MessageDlg(QStringLiteral("Es wurde mindestens eine Version von ") + datei + QStringLiteral(" gefunden!")
                           + QStringLiteral("\r\r") + QStringLiteral("Bitte wählen Sie einen Eintrag aus."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        LB_Suchergebnis->setFocus();
    } else {
        qz::MessageDlg(QStringLiteral("Datei ") + datei + QStringLiteral(" wurde nicht gefunden!"),
                       qz::MessageType::Information, qz::DialogButton::Ok);
    }
}

// Lists the matches in this folder first, then descends. An unreadable folder yields empty lists
// and is passed over silently.
void TWW_SuchenF::GetAllFiles(const QString &ordner, const QString &name)
{
    const QDir dir(ordner);
    // Links to files are included, so a link and its target can appear as two entries.
    for (const QFileInfo &datei : dir.entryInfoList({name}, QDir::Files | QDir::Hidden)) {
        if (m_abbruch)
            break;
        LB_Suchergebnis->addItem(Eintrag(datei.absoluteFilePath()));
    }
    // Linked folders are left out, as they could lead in circles or list the same files twice.
    // Hidden folders are not entered, because QDir::Hidden is not set here.
    for (const QFileInfo &unter : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (m_abbruch)
            break;
        if (Pseudoordner(unter.absoluteFilePath()))
            continue;
        Ordner_Zeigen(unter.absoluteFilePath());
        GetAllFiles(unter.absoluteFilePath(), name);
    }
    // The only point in the search where events are handled: clicks on "Abbrechen" arrive here and
    // the window is repainted. Without it the dialog would freeze and could not be cancelled.
    QCoreApplication::processEvents();
}

void TWW_SuchenF::Ordner_Zeigen(const QString &ordner)
{
    // Shortened in the middle, so the beginning and end of a long path stay readable.
    Label_Ordner->setText(Label_Ordner->fontMetrics().elidedText(ordner, Qt::ElideMiddle, Label_Ordner->width()));
}

void TWW_SuchenF::LB_SuchergebnisClick()
{
    // Null when the list has no current entry; OK is then disabled and the path empty.
    QListWidgetItem *eintrag = LB_Suchergebnis->currentItem();
    Bt_OK->setEnabled(eintrag != nullptr);
    Programmpfad = eintrag ? Pfad_von(eintrag->text()) : QString();
}

void TWW_SuchenF::Bt_AbbrechenClick()
{
    if (m_sucht) {
        // The running loops notice m_abbruch at their next check; the dialog stays open with the
        // entries found so far.
        m_sucht = false;
        m_abbruch = true;
        return;
    }
    // Must name the base class: a plain reject() would reach the override below, which calls this
    // method again without end.
    QDialog::reject();
}

// Escape and the window's close button arrive here, so they also stop a running search before they
// can close the dialog.
void TWW_SuchenF::reject()
{
    Bt_AbbrechenClick();
}
