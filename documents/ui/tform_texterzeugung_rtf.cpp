/*
 * Lets the clerk name a new RTF document and choose its form, then runs the generator registered
 * for that choice. A caller builds the dialog with a document kind, which is kept in
 * Texterzeugung; the first show reads the settings, proposes a file name and sets up the output
 * choice. OK turns the choice into a generator name, settles the target file and looks the name up
 * in a static table that has to be filled beforehand. While the generator runs inside the OK
 * click, Cancel and the window's close button only set Texterzeugung.Abbruch, which the generator
 * has to watch.
 */
#include "documents/ui/tform_texterzeugung_rtf.h"

#include "core/dialogs.h"
#include "core/ui/qz_allgemein.h"
#include "core/zieldatei.h"
#include "documents/ui/dokumentdialog.h"
#include "widgets/forms/ui/tform_std.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qz::documents;

namespace {

const QString kHinweisAnlegen = QStringLiteral(" Dokument mit dem o.a. Dateinamen anlegen ");
// Put on the cancel button once a run has ended, in place of the abort text it carries during the
// run.
const QString kHinweisNichtAnlegen = QStringLiteral(" Dokument mit dem o.a. Dateinamen nicht anlegen ");

// Both ends of the range count: 202 and 206 belong to it, 201 does not. These kinds are the ones
// that offer questionnaires, and they get the output choice whatever their variant text.
bool Datensichtung(int suchart)
{
    return suchart == 120 || suchart == 122 || (suchart >= 202 && suchart <= 206);
}

// the kinds whose single contracts can be written
bool Einzelvertragsart(int suchart)
{
    // Wider than the choice on screen: kind 5 passes here with any variant text, while
    // Ausgabewahl_Einrichten offers it the choice only for the variant "intern".
    return suchart == 1 || suchart == 2 || suchart == 5 || suchart == 6 || Datensichtung(suchart);
}

} // namespace

std::map<QString, TForm_Texterzeugung_RTF::Generator> &TForm_Texterzeugung_RTF::Generatoren()
{
    // Built at the first call, so a registration made during static initialisation already finds
    // the map. All dialogs share it.
    static std::map<QString, Generator> g;
    return g;
}

std::function<Texteinstellungen()> &TForm_Texterzeugung_RTF::Programmeinstellungen()
{
    // Empty until someone sets it. Calling an empty std::function throws, so the constructor's
    // default reader tests it first.
    static std::function<Texteinstellungen()> e;
    return e;
}

// The owner becomes the Qt parent and would delete the dialog as well, so the returned pointer has
// to be released before the owner goes.
std::unique_ptr<TForm_Texterzeugung_RTF> TForm_Texterzeugung_RTF::Create_Suchart(QWidget *owner, int suchart)
{
    // The other two factories get this check too, because they build their dialog through here.
    TTexterzeugung::Pruefe_Suchart(suchart);
    auto f = std::make_unique<TForm_Texterzeugung_RTF>(owner);
    f->Texterzeugung.Suchart = suchart;
    return f;
}

std::unique_ptr<TForm_Texterzeugung_RTF> TForm_Texterzeugung_RTF::Create_Statistikbericht(QWidget *owner, int suchart,
                                                                                          int auswahlwert)
{
    auto f = Create_Suchart(owner, suchart);
    f->Texterzeugung.Auswahlwert = auswahlwert;
    return f;
}

std::unique_ptr<TForm_Texterzeugung_RTF> TForm_Texterzeugung_RTF::Create_Suchergebnis(QWidget *owner, int suchart,
                                                                                      int dokumentvariante)
{
    auto f = Create_Suchart(owner, suchart);
    // Kind 201 with variant 2 sets the flag; 201 with variant 3 and 202 with variant 1 do not.
    // When set, it overrules the output buttons in Button_OKClick and makes the file check cover
    // two files.
    f->Texterzeugung.Freie_Selektion_Einzeldokumente = suchart == 201 && dokumentvariante < 3;
    f->Texterzeugung.Dokumentvariante = dokumentvariante;
    return f;
}

TForm_Texterzeugung_RTF::TForm_Texterzeugung_RTF(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Form_Texterzeugung_RTF"));
    setWindowTitle(QStringLiteral("Textdokument erzeugen"));
    Texterzeugung.Anzeigen = Zeige_Dokument;
    // Looks the program's settings up when called, not now, so settings installed after the dialog
    // was built still count.
    Einstellungen_Lesen = [] {
        const auto &programm = Programmeinstellungen();
        return programm ? programm() : Texteinstellungen::Aus_Programm(nullptr);
    };

    auto *haupt = new QVBoxLayout(this);
    auto beschriftung = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    Lb_Zeile1 = beschriftung("Lb_Zeile1", QString());
    Lb_Zeile2 = beschriftung("Lb_Zeile2", QStringLiteral("gespeichert werden soll. Wenn Sie den vorgeschlagenen "
                                                         "Dateinamen verwenden, wird eine bereits"));
    Lb_Zeile3 = beschriftung("Lb_Zeile3", QStringLiteral("vorhandene Datei mit diesem Dateinamen überschrieben."));
    for (QLabel *l : {Lb_Zeile1, Lb_Zeile2, Lb_Zeile3})
        haupt->addWidget(l);
    haupt->addSpacing(6);
    Lb_Dateiname = beschriftung("Lb_Dateiname", QStringLiteral("Dateiname des neuen Dokuments:"));
    haupt->addWidget(Lb_Dateiname);
    // Creates the edit and the button and hands them back through the two members; SB_SaveDialog
    // must exist before it is connected below.
    auto *zeile = Dateinamenzeile(this, Ed_DateiPfadName, SB_SaveDialog);
    haupt->addLayout(zeile);
    CB_Fotos = new QCheckBox(QStringLiteral("Fotos als Anlage ausgeben"), this);
    CB_Fotos->setObjectName(QStringLiteral("CB_Fotos"));
    // Stays hidden until FormShow knows the kind. Button_OKClick ignores the box while it is not
    // visible.
    CB_Fotos->hide();
    haupt->addWidget(CB_Fotos);

    Panel_Ausgabe = new QWidget(this);
    Panel_Ausgabe->setObjectName(QStringLiteral("Panel_Ausgabe"));
    auto *wahl = new QGridLayout(Panel_Ausgabe);
    // One row per output. The member pointers let the loop below build a button with its picture
    // and store both in the right fields; the order of the rows is the order of the columns.
    struct Wahl {
        QRadioButton *TForm_Texterzeugung_RTF::*knopf;
        QLabel *TForm_Texterzeugung_RTF::*bild;
        const char *name, *bildname, *text;
        QStyle::StandardPixmap symbol;
    };
    const Wahl kWahl[] = {
        {&TForm_Texterzeugung_RTF::Rb_Tabelle, &TForm_Texterzeugung_RTF::Image_Tabelle, "Rb_Tabelle", "Image_Tabelle",
         "Ausgabe in Tabellenform ", QStyle::SP_FileDialogDetailedView},
        {&TForm_Texterzeugung_RTF::Rb_Einzelvertraege, &TForm_Texterzeugung_RTF::Image_Einzelvertraege,
         "Rb_Einzelvertraege", "Image_Einzelvertraege", "Ausgabe der Einzelverträge", QStyle::SP_FileIcon},
        {&TForm_Texterzeugung_RTF::RB_Frageboegen, &TForm_Texterzeugung_RTF::Image_Frageboegen, "RB_Frageboegen",
         "Image_Frageboegen", "Fragebögen", QStyle::SP_FileDialogContentsView},
    };
    int spalte = 0;
    for (const Wahl &w : kWahl) {
        auto *bild = new QLabel(Panel_Ausgabe);
        bild->setObjectName(QString::fromLatin1(w.bildname));
        bild->setPixmap(style()->standardIcon(w.symbol).pixmap(48, 48));
        bild->setAlignment(Qt::AlignCenter);
        auto *knopf = new QRadioButton(QString::fromUtf8(w.text), Panel_Ausgabe);
        knopf->setObjectName(QString::fromLatin1(w.name));
        wahl->addWidget(bild, 0, spalte, Qt::AlignCenter);
        wahl->addWidget(knopf, 1, spalte, Qt::AlignCenter);
        this->*w.knopf = knopf;
        this->*w.bild = bild;
        // A QLabel has no click signal, so eventFilter has to pick up the mouse release.
        bild->installEventFilter(this);
        // clicked comes from the user only, not from setChecked; code that checks a button itself
        // must move the frame itself.
        connect(knopf, &QRadioButton::clicked, this, [this] { Rb_Tabelle_EinzelvertraegeClick(); });
        ++spalte;
    }
    Shape_um_Image = new QFrame(Panel_Ausgabe);
    Shape_um_Image->setObjectName(QStringLiteral("Shape_um_Image"));
    Shape_um_Image->setFrameShape(QFrame::Box);
    // The frame is raised above the chosen picture and would otherwise swallow the clicks meant
    // for it. It is in no layout; Rb_Tabelle_EinzelvertraegeClick places it by hand.
    Shape_um_Image->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The three buttons share a parent and are therefore exclusive, so from here on one of them is
    // checked at all times.
    Rb_Tabelle->setChecked(true);
    haupt->addWidget(Panel_Ausgabe);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->hide();
    haupt->addWidget(ProgressBar);
    haupt->addStretch(1);

    auto *knoepfe = Knopfzeile(this, Button_OK, Button_Cancel, BitBtn_Std_Help);
    Button_OK->setToolTip(kHinweisAnlegen);
    haupt->addLayout(knoepfe);

    connect(Button_OK, &QPushButton::clicked, this, [this] { Button_OKClick(); });
    connect(Button_Cancel, &QPushButton::clicked, this, [this] { Button_CancelClick(); });
    connect(SB_SaveDialog, &QToolButton::clicked, this, [this] { SB_SaveDialogClick(); });
    connect(BitBtn_Std_Help, &QPushButton::clicked, this, [this] { BitBtn_Std_HelpClick(); });
}

TForm_Texterzeugung_RTF::~TForm_Texterzeugung_RTF() = default;

void TForm_Texterzeugung_RTF::showEvent(QShowEvent *event)
{
    // A dialog that is hidden and shown again gets another show event; running FormShow again
    // would replace the file name the clerk has typed.
    if (!m_Gezeigt) {
        m_Gezeigt = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TForm_Texterzeugung_RTF::FormShow()
{
    TTexterzeugung &t = Texterzeugung;
    // The settings go in before the kind and the proposed path are asked for. With no reader set,
    // default-constructed settings are used.
    t.Vorbereiten(Einstellungen_Lesen ? Einstellungen_Lesen() : Texteinstellungen {});
    // A context on the button itself outranks those of the dialog and its parent, see
    // BitBtn_Std_HelpClick.
    if (t.Dokumentvariante == 1 || t.Dokumentvariante == 2)
        BitBtn_Std_Help->setProperty("HelpContext", 202000);
    const Dokumentart art = t.Art();
    // With kind number 0 the title, the first line and the file name are left untouched.
    if (art.Suchart != 0) {
        setWindowTitle(art.Caption);
        Lb_Zeile1->setText(QStringLiteral("Hier können Sie den Dateinamen festlegen, unter dem das Dokument der ")
                           + art.Beschriftung);
        Ed_DateiPfadName->setText(QDir::toNativeSeparators(t.Vorgabe_Dateipfad()));
    }
    CB_Fotos->setVisible(art.Kaufpreisauskunft);
    Ausgabewahl_Einrichten();
    // The size is fixed only after the photo box and the output panel have been shown or hidden,
    // since hidden widgets take no room in the size hint. The frame follows last because it copies
    // the geometry of a picture.
    adjustSize();
    setFixedSize(sizeHint());
    Rb_Tabelle_EinzelvertraegeClick();
}

void TForm_Texterzeugung_RTF::Image_Tabelle_EinzelvertraegeClick(QLabel *bild)
{
    const std::pair<QRadioButton *, QLabel *> paare[] = {
        {Rb_Tabelle, Image_Tabelle}, {Rb_Einzelvertraege, Image_Einzelvertraege}, {RB_Frageboegen, Image_Frageboegen}};
    // Qt ignores unchecking the checked button of an exclusive group. With the table chosen and a
    // click on the second picture, the first pass changes nothing and the second one checks
    // Rb_Einzelvertraege, which releases Rb_Tabelle.
    for (const auto &[knopf, eigenes] : paare)
        knopf->setChecked(eigenes == bild);
    Rb_Tabelle_EinzelvertraegeClick();
}

void TForm_Texterzeugung_RTF::Rb_Tabelle_EinzelvertraegeClick()
{
    QLabel *bild = Rb_Einzelvertraege->isChecked() ? Image_Einzelvertraege
                   : RB_Frageboegen->isChecked()   ? Image_Frageboegen
                                                   : Image_Tabelle;
    const int rand = 3;
    // Picture and frame are both children of Panel_Ausgabe, so the coordinates carry over
    // directly. A picture of 48 by 48 at (20, 10) gives a frame of 54 by 54 at (17, 7).
    Shape_um_Image->setGeometry(bild->geometry().adjusted(-rand, -rand, rand, rand));
    Shape_um_Image->raise();
}

bool TForm_Texterzeugung_RTF::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::MouseButtonRelease) {
        for (QLabel *bild : {Image_Tabelle, Image_Einzelvertraege, Image_Frageboegen})
            if (objekt == bild && bild->isEnabled()) {
                Image_Tabelle_EinzelvertraegeClick(bild);
                // The event ends here; everything else goes on to QDialog.
                return true;
            }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void TForm_Texterzeugung_RTF::Ausgabewahl_Einrichten()
{
    const int s = Texterzeugung.Suchart;
    // Kind 5 with the variant "intern" gives true, with another variant false; kind 203 gives true
    // either way.
    const bool alle =
        (Texterzeugung.Variantentext == QStringLiteral("intern") && (s == 1 || s == 2 || s == 5 || s == 6))
        || Datensichtung(s);
    Panel_Ausgabe->setVisible(alle);
    Rb_Einzelvertraege->setEnabled(alle);
    // These kinds keep all three outputs, the table being renamed to a list; the others lose the
    // questionnaires.
    if (Datensichtung(s)) {
        Rb_Tabelle->setText(QStringLiteral("Ausgabe als Liste"));
        Image_Tabelle->setPixmap(style()->standardIcon(QStyle::SP_FileDialogListView).pixmap(48, 48));
    } else {
        RB_Frageboegen->hide();
        Image_Frageboegen->hide();
    }
    // Button_OKClick reads the buttons even when the panel is hidden, so the table has to be the
    // checked one for the kind's own generator to be taken.
    if (!alle)
        Rb_Tabelle->setChecked(true);
}

// False means that nothing ran and the clerk was told so; true means that the generator returned,
// even if it stopped early. Its exceptions pass through to Button_OKClick.
bool TForm_Texterzeugung_RTF::Starte_Generator(const QString &name)
{
    const auto g = Generatoren().find(name);
    // An entry holding an empty function counts as missing, since calling it would throw.
    if (g == Generatoren().end() || !g->second) {
        qz::MessageDlg(qz::Funktion_Nicht_Verfuegbar_Text(), qz::MessageType::Information, qz::DialogButton::Ok);
        return false;
    }
    g->second(*this);
    return true;
}

void TForm_Texterzeugung_RTF::Button_OKClick()
{
    TTexterzeugung &t = Texterzeugung;
    if (CB_Fotos->isVisible() && CB_Fotos->isChecked()) {
        qz::MessageRequest frage;
        frage.text = QStringLiteral("Soll nur das erste Foto zu jedem Vertrag als Anlage ausgegeben werden?");
        frage.type = qz::MessageType::Information;
        frage.buttons = qz::DialogButton::Yes | qz::DialogButton::YesToAll;
        frage.buttonTexts = {QStringLiteral("&Ja"), QStringLiteral("&Nein, alle")};
        frage.centredButtons = true;
        const qz::ModalResult r = qz::Dialogs::current().message(frage);
        // The button "Nein, alle" answers with YesToAll and gives 2; every other answer gives 1,
        // the first photo only. Without the photo option the mode is -1.
        t.Fotomodus = r == qz::ModalResult::YesToAll ? 2 : 1;
    } else {
        t.Fotomodus = -1;
    }

    // the refusals leave the dialog as it was
    const int s = t.Suchart;
    QString generator;
    // Tested first, so the output buttons have no say for these documents.
    if (t.Freie_Selektion_Einzeldokumente) {
        generator = QStringLiteral("Freie_Selektion_Einzeldokumente");
    } else if (Rb_Einzelvertraege->isChecked()) {
        if (!Einzelvertragsart(s)) {
            QApplication::beep();
            qz::ShowMessage(QStringLiteral("\rFür diese Objektart können keine Einzelverträge erzeugt werden."));
            return;
        }
        generator = QStringLiteral("Einzelvertragsdaten");
    } else if (RB_Frageboegen->isChecked()) {
        if (!Datensichtung(s)) {
            QApplication::beep();
            qz::ShowMessage(QStringLiteral("\rFür diese Objektart können keine Fragebögen erzeugt werden."));
            return;
        }
        generator = QStringLiteral("Fragebogen_Datensichtung");
    } else {
        generator = t.Art().Generator;
    }

    // the name typed: relative to the proposed folder, each file the
    // generator writes (the free selection's portrait and landscape
    // documents beside each other) replaced only when the clerk agrees
    if (!Ed_DateiPfadName->text().trimmed().isEmpty()) {
        const QString ziel = qz::Speicherziel(Ed_DateiPfadName->text(), t.Vorgabe_Dateipfad(), QStringLiteral("rtf"),
                                              t.Freie_Selektion_Einzeldokumente
                                                  ? QStringList {QStringLiteral("_hoch"), QStringLiteral("_quer")}
                                                  : QStringList {},
                                              true);
        // An empty target ends the click with the dialog still open and no generator started. A
        // blank edit skips this whole block and the run goes ahead.
        if (ziel.isEmpty())
            return;
        Ed_DateiPfadName->setText(QDir::toNativeSeparators(ziel));
    }

    Button_OK->setEnabled(false);
    Button_Cancel->setToolTip(QStringLiteral(" Texterzeugung abbrechen! "));
    // Clears what an earlier run may have left, or the new one would count as aborted from the
    // start.
    t.Abbruch = false;
    t.Logfile_Oeffnen();
    m_Laeuft = true;
    // Restores the dialog on every way out of the run. The object lives inside the try block, so
    // its destructor has run before the catch body: by the time reject or accept is called,
    // m_Laeuft is false and the log file is closed.
    struct Ende {
        TForm_Texterzeugung_RTF &f;
        ~Ende()
        {
            f.m_Laeuft = false;
            f.Button_OK->setEnabled(true);
            f.Button_Cancel->setToolTip(kHinweisNichtAnlegen);
            f.Texterzeugung.Logfile_Schliessen();
        }
    };
    bool gelaufen = true;
    try {
        Ende ende {*this};
        // a kind without a generator writes nothing and closes
        if (!generator.isEmpty())
            gelaufen = Starte_Generator(generator);
    } catch (const std::exception &) {
        // The caller sees a generator's std::exception only as a rejected dialog.
        reject();
        return;
    }
    // A generator that returns early after an abort also ends in accept, so Abbruch is what tells
    // the two apart. With no generator registered the dialog stays open.
    if (gelaufen)
        accept();
}

void TForm_Texterzeugung_RTF::Button_CancelClick()
{
    if (qz::MessageDlg(QStringLiteral("Möchten Sie die Texterzeugung wirklich abbrechen?"),
                       qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No)
        != qz::ModalResult::Yes) {
        // Any answer but Yes lets a running generator carry on.
        Texterzeugung.Abbruch = false;
        return;
    }
    Texterzeugung.Abbruch = true;
    // a running generator stops before its next record; the OK click ends
    if (!m_Laeuft)
        reject();
}

void TForm_Texterzeugung_RTF::closeEvent(QCloseEvent *event)
{
    // The generator works on this dialog and its widgets, so the window must outlast the run.
    // Closing therefore asks for the stop without a question and stays open.
    if (m_Laeuft) {
        Texterzeugung.Abbruch = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TForm_Texterzeugung_RTF::SB_SaveDialogClick()
{
    Speicherdialog_RTF(this, Ed_DateiPfadName);
}

void TForm_Texterzeugung_RTF::BitBtn_Std_HelpClick()
{
    // Searches the button, then the dialog, then its parent, and takes the first context that is
    // not 0. A property that was never set reads as 0, so 0 means none; if all three lack one, the
    // help opens with 0.
    int kontext = BitBtn_Std_Help->property("HelpContext").toInt();
    if (kontext == 0)
        kontext = property("HelpContext").toInt();
    if (kontext == 0 && parentWidget())
        kontext = parentWidget()->property("HelpContext").toInt();
    TForm_Std::Hilfedatei_Oeffnen(
        QCoreApplication::applicationDirPath() + QStringLiteral("/Quendra_Bedienhinweise.chm"), kontext);
}
