/*
 * Presents the updater's main window and passes what is entered there to m_logik, which does the
 * work. Eingaben_Uebernehmen copies the controls into the logic before an action, and
 * Eingaben_Zeigen copies them back after a program has been set up. The first show triggers that
 * setup, and clicking the other program repeats it. Path entry and Unix box influence each other
 * through their change handlers; Afterinit switches both handlers off while the window fills
 * itself. The two update buttons share Lauf_Starten, and closing the window lets the logic store
 * the folder and disconnect.
 */
#include "indexupdater/ui/tfrm_mainindexnachtrag.h"

#include "core/dialogs.h"
#include "core/waitcursor.h"
#include "indexupdater/ui/tform_baupreisindextabelle.h"
#include "indexupdater/ui/tform_dbwart_changepwdsysdba.h"
#include "indexupdater/ui/tfrm_dlgmessage.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>

namespace qz::indexupdater {

namespace {

// The folder part of an entry: up to its last backslash or drive colon.
QString mi_Ordnerteil(const QString &text)
{
    const qsizetype i = std::max(text.lastIndexOf(QLatin1Char('\\')), text.lastIndexOf(QLatin1Char(':')));
    return i < 0 ? QString() : text.left(i + 1).trimmed();
}

} // namespace

Tfrm_MainIndexnachtrag::Tfrm_MainIndexnachtrag(QWidget *parent)
    : QWidget(parent)
    , rdg_Programm(new QButtonGroup(this))
    , Edit_Quendra_GDB_Pfad(new QLineEdit)
    , RB_Lokal(new QRadioButton(QStringLiteral("lokal")))
    , RB_Remote(new QRadioButton(QStringLiteral("TCP/IP Netzwerk")))
    , LabelServer(new QLabel(QStringLiteral("Server")))
    , Edit_Server_IP(new QLineEdit)
    , CheckBox_Unix_Server(new QCheckBox(QStringLiteral("Unix-Server")))
    , btn_UpdateStart(new QPushButton(QStringLiteral("BPI aktualisieren")))
    , lb_BPIExeldatei(new QLabel(QStringLiteral("Zuletzt eingelesen BPI Excel Datei: ")))
    , edt_ExcelDatei(new QLineEdit)
    , btn_ExcelWaehlen(new QPushButton(QStringLiteral("...")))
    , btn_ExcelEinlesen(new QPushButton(QStringLiteral("BPI Einlesen und aktualisieren")))
{
    setObjectName(QStringLiteral("frm_MainIndexnachtrag"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto *programme = new QGroupBox(QStringLiteral(" Programme  "));
    auto *pl = new QHBoxLayout(programme);
    // The position becomes the button id, and Init_Programm takes id 1 as Talvo and any other as
    // Quendra, so the order must not change.
    const char *const namen[] = {"Quendra", "Talvo/Vossik "};
    for (int i = 0; i < 2; ++i) {
        auto *rb = new QRadioButton(QString::fromUtf8(namen[i]));
        rdg_Programm->addButton(rb, i);
        pl->addWidget(rb);
    }
    rdg_Programm->button(0)->setChecked(true);
    // idClicked is sent for a click but not for setChecked, so Init_Programm can check a button
    // without starting itself again.
    connect(rdg_Programm, &QButtonGroup::idClicked, this, [this](int id) {
        m_logik.dm.DB_Close();
        Init_Programm(id);
    });

    Edit_Quendra_GDB_Pfad->setObjectName(QStringLiteral("Edit_Quendra_GDB_Pfad"));
    Edit_Quendra_GDB_Pfad->setToolTip(QStringLiteral("Pfad oder + Dateinamen eingeben"));
    connect(Edit_Quendra_GDB_Pfad, &QLineEdit::textChanged, this, &Tfrm_MainIndexnachtrag::Edit_Quendra_GDB_PfadChange);

    auto *server = new QGroupBox(QStringLiteral(" Interbase-Server "));
    auto *sl = new QGridLayout(server);
    RB_Lokal->setObjectName(QStringLiteral("RB_Lokal"));
    RB_Remote->setObjectName(QStringLiteral("RB_Remote"));
    Edit_Server_IP->setObjectName(QStringLiteral("Edit_Server_IP"));
    Edit_Server_IP->setToolTip(QStringLiteral("Servernamen oder einer IP-Adresse eingeben"));
    CheckBox_Unix_Server->setObjectName(QStringLiteral("CheckBox_Unix_Server"));
    sl->addWidget(RB_Lokal, 0, 0);
    sl->addWidget(RB_Remote, 0, 1);
    sl->addWidget(LabelServer, 1, 0);
    sl->addWidget(Edit_Server_IP, 1, 1);
    sl->addWidget(CheckBox_Unix_Server, 2, 1);
    RB_Lokal->setChecked(true);
    // Called by hand because setChecked does not send clicked, the signal the radio buttons are
    // connected to.
    Server_Art(false);
    connect(RB_Lokal, &QRadioButton::clicked, this, [this] { Server_Art(false); });
    connect(RB_Remote, &QRadioButton::clicked, this, [this] { Server_Art(true); });
    connect(CheckBox_Unix_Server, &QCheckBox::toggled, this, &Tfrm_MainIndexnachtrag::CheckBox_Unix_ServerClick);

    auto *Btn_ChangeSysdbaPassword = new QPushButton(QStringLiteral("Passwort SYSDBA"));
    Btn_ChangeSysdbaPassword->setObjectName(QStringLiteral("Btn_ChangeSysdbaPassword"));
    btn_UpdateStart->setObjectName(QStringLiteral("btn_UpdateStart"));
    auto *SpeedButton1 = new TQZBitBtn(QStringLiteral("Anzeigen"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->SetQZButtonGlyphType(btnGlyphInfodatenbank);
    auto *Button_OK = new QPushButton(QStringLiteral("S&chließen"));
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_OK->setDefault(true);
    connect(Btn_ChangeSysdbaPassword, &QPushButton::clicked, this,
            &Tfrm_MainIndexnachtrag::Btn_ChangeSysdbaPasswordClick);
    connect(btn_UpdateStart, &QPushButton::clicked, this, &Tfrm_MainIndexnachtrag::btn_UpdateStartClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tfrm_MainIndexnachtrag::SpeedButton1Click);
    connect(Button_OK, &QPushButton::clicked, this, &QWidget::close);

    // the developer mode's controls
    lb_BPIExeldatei->setObjectName(QStringLiteral("lb_BPIExeldatei"));
    edt_ExcelDatei->setObjectName(QStringLiteral("edt_ExcelDatei"));
    btn_ExcelWaehlen->setObjectName(QStringLiteral("btn_ExcelWaehlen"));
    btn_ExcelWaehlen->setToolTip(QStringLiteral("Arbeitsmappe auswählen"));
    btn_ExcelWaehlen->setMaximumWidth(btn_ExcelWaehlen->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    btn_ExcelEinlesen->setObjectName(QStringLiteral("btn_ExcelEinlesen"));
    connect(btn_ExcelWaehlen, &QPushButton::clicked, this, [this] {
        const QString datei = QFileDialog::getOpenFileName(
            this, QStringLiteral("BPI Excel Datei"), QFileInfo(edt_ExcelDatei->text().remove(QLatin1Char('"'))).path(),
            QStringLiteral("Excel 97-2003-Arbeitsmappe (*.xls);;Excel-Arbeitsmappe (*.xlsx)"));
        // A cancelled file dialog returns an empty name, and the entry then keeps its text.
        if (!datei.isEmpty())
            edt_ExcelDatei->setText(datei);
    });
    connect(btn_ExcelEinlesen, &QPushButton::clicked, this, &Tfrm_MainIndexnachtrag::btn_ExcelEinlesenClick);
    auto *excel = new QHBoxLayout;
    excel->addWidget(edt_ExcelDatei, 1);
    excel->addWidget(btn_ExcelWaehlen);

    auto *unten = new QHBoxLayout;
    unten->addWidget(Btn_ChangeSysdbaPassword);
    unten->addWidget(btn_UpdateStart);
    unten->addWidget(btn_ExcelEinlesen);
    unten->addWidget(SpeedButton1);
    unten->addStretch();
    unten->addWidget(Button_OK);

    auto *l = new QVBoxLayout(this);
    l->addWidget(programme);
    l->addWidget(new QLabel(QStringLiteral("Datenbank/+Pfad:")));
    l->addWidget(Edit_Quendra_GDB_Pfad);
    l->addWidget(server);
    l->addWidget(lb_BPIExeldatei);
    l->addLayout(excel);
    l->addLayout(unten);
    setWindowTitle(TIndexnachtrag::Titel());
    resize(520, sizeHint().height());
}

Tfrm_MainIndexnachtrag::~Tfrm_MainIndexnachtrag() = default;

void Tfrm_MainIndexnachtrag::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing the window again must not reload the settings over what the user has entered.
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    if (const QScreen *bildschirm = screen())
        move(bildschirm->availableGeometry().center() - rect().center());
    // Keeps the change handlers quiet while the stored values are filled in. Otherwise setting the
    // Unix box could clear the path, and setting the path could switch the box.
    Afterinit = false;
    Init_Programm(0);
    // the window starts in update mode unless a developer asked otherwise
    for (QWidget *w :
         std::initializer_list<QWidget *> {lb_BPIExeldatei, edt_ExcelDatei, btn_ExcelWaehlen, btn_ExcelEinlesen})
        w->setVisible(m_entwickler);
    // The update button and the workbook controls exclude each other: m_entwickler decides which
    // of them is visible.
    btn_UpdateStart->setVisible(!m_entwickler);
    // Hidden controls no longer count in the size hint, so the height is worked out again after
    // the switch; the second call restores the width of 520.
    adjustSize();
    resize(520, sizeHint().height());
    Afterinit = true;
}

// Overwrites the server entry: empty for the user to fill in when remote, "localhost" and locked
// when local.
void Tfrm_MainIndexnachtrag::Server_Art(bool remote)
{
    LabelServer->setEnabled(remote);
    Edit_Server_IP->setEnabled(remote);
    Edit_Server_IP->setText(remote ? QString() : QStringLiteral("localhost"));
}

// Has to run before each action, because m_logik works on its own copies and does not see the
// controls.
void Tfrm_MainIndexnachtrag::Eingaben_Uebernehmen()
{
    m_logik.Datenbankeingabe = Edit_Quendra_GDB_Pfad->text();
    m_logik.Remote = RB_Remote->isChecked();
    m_logik.Server = Edit_Server_IP->text();
    m_logik.Unix = CheckBox_Unix_Server->isChecked();
    m_logik.Exceldatei = edt_ExcelDatei->text();
}

void Tfrm_MainIndexnachtrag::Eingaben_Zeigen()
{
    (m_logik.Remote ? RB_Remote : RB_Lokal)->setChecked(true);
    // Server_Art resets the server text, so the stored server must be written after it.
    Server_Art(m_logik.Remote);
    Edit_Server_IP->setText(m_logik.Server);
    CheckBox_Unix_Server->setChecked(m_logik.Unix);
    // Comes after the Unix box on purpose. Once Afterinit is set, switching the box can clear the
    // path entry; writing the path afterwards puts it back, and a changed text then sets the box.
    Edit_Quendra_GDB_Pfad->setText(m_logik.Datenbankeingabe);
    edt_ExcelDatei->setText(m_logik.Exceldatei);
}

void Tfrm_MainIndexnachtrag::Init_Programm(int index)
{
    WaitCursor warten;
    rdg_Programm->button(index)->setChecked(true);
    // Loads the settings and tries to connect, so the entries can be shown only after it returns.
    m_logik.Init_Programm(index == 1 ? Programm::Talvo : Programm::Quendra);
    Eingaben_Zeigen();
}

void Tfrm_MainIndexnachtrag::Edit_Quendra_GDB_PfadChange(const QString &text)
{
    if (!Afterinit)
        return;
    CheckBox_Unix_Server->setChecked(mi_Ordnerteil(text).isEmpty());
}

// Afterinit is off for the length of this handler because clear() changes the path, and the path
// handler would tick the box again that the user has just unticked. The guard restores the former
// value on every way out.
void Tfrm_MainIndexnachtrag::CheckBox_Unix_ServerClick(bool an)
{
    const bool vorher = Afterinit;
    Afterinit = false;
    const auto zurueck = qScopeGuard([&] { Afterinit = vorher; });
    if (!vorher)
        return; // set by the program while it sets itself up
    // Clears the path only when it contradicts the box: ticked with a folder part, or unticked
    // without one. The other two combinations keep the text.
    const bool ordner = !mi_Ordnerteil(Edit_Quendra_GDB_Pfad->text()).isEmpty();
    if (an == ordner)
        Edit_Quendra_GDB_Pfad->clear();
}

// Runs one of the logic's two update methods, given as a member pointer. The button is disabled
// meanwhile, and the guard enables it again even if the run throws.
void Tfrm_MainIndexnachtrag::Lauf_Starten(QPushButton *knopf, TIndexnachtrag::Lauf (TIndexnachtrag::*lauf)())
{
    Eingaben_Uebernehmen();
    knopf->setEnabled(false);
    const auto wieder = qScopeGuard([knopf] { knopf->setEnabled(true); });
    TIndexnachtrag::Lauf ergebnis;
    {
        // The inner block ends the wait cursor before the notice below opens.
        WaitCursor warten;
        ergebnis = (m_logik.*lauf)();
    }
    // A completed Einlesen has stripped quotes and outer blanks from the path; after other results
    // this writes back the text taken at the start.
    edt_ExcelDatei->setText(m_logik.Exceldatei);
    if (ergebnis == TIndexnachtrag::Lauf::Veraltet) {
        Tfrm_Dlgmessage dlg(this);
        dlg.exec();
    }
}

void Tfrm_MainIndexnachtrag::btn_UpdateStartClick()
{
    Lauf_Starten(btn_UpdateStart, &TIndexnachtrag::Aktualisieren);
}

void Tfrm_MainIndexnachtrag::btn_ExcelEinlesenClick()
{
    Lauf_Starten(btn_ExcelEinlesen, &TIndexnachtrag::Einlesen);
}

void Tfrm_MainIndexnachtrag::Btn_ChangeSysdbaPasswordClick()
{
    Eingaben_Uebernehmen();
    if (m_logik.Datenbankeingabe.trimmed().isEmpty()) {
        // Returns before the password is assigned, so the empty string does not replace the one in
        // use, and no password is asked for.
        m_logik.Passwort_Uebernehmen(QString()); // names the missing path
        return;
    }
    TForm_DBWart_ChangePwdSysdba dlg(this);
    // Starts with the password now in use, including one whose connection attempt failed.
    dlg.setPasswort(m_logik.Passwort);
    if (dlg.exec() != QDialog::Accepted)
        return;
    WaitCursor warten;
    m_logik.Passwort_Uebernehmen(dlg.Passwort());
}

void Tfrm_MainIndexnachtrag::SpeedButton1Click()
{
    Eingaben_Uebernehmen();
    {
        WaitCursor warten;
        if (!m_logik.Anzeigen_Vorbereiten())
            return;
    }
    // The viewer works on the connection just made in m_logik.dm. exec() returns only when it is
    // closed, so the reference stays valid throughout.
    TForm_Baupreisindextabelle viewer(m_logik.dm, this);
    viewer.B_Standard = true;
    viewer.exec();
    QCoreApplication::processEvents();
}

void Tfrm_MainIndexnachtrag::closeEvent(QCloseEvent *event)
{
    // Schliessen compares the typed path with the open connection, so the latest entries have to
    // be handed over first.
    Eingaben_Uebernehmen();
    try {
        m_logik.Schliessen();
    } catch (const std::exception &e) {
        // the window closes all the same; the folder could not be stored
        MessageRequest m;
        m.text = QString::fromUtf8(e.what());
        m.type = MessageType::Error;
        Dialogs::current().message(m);
    }
    event->accept();
}

} // namespace qz::indexupdater
