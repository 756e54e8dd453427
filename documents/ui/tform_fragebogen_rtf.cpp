/*
 * Lets the clerk put together a form letter from up to four parts, pick a template for each and
 * start the run that writes one RTF document. The constructor builds the widgets and default
 * callbacks, the first showing reads the settings and fills the lists, and OK passes the choices
 * to Formbrieferzeugung, whose outcome lands in Ergebnis. Callbacks and settings must therefore be
 * in place before the first showing. m_Laeuft marks a run in progress and Texterzeugung.Abbruch
 * carries the wish to stop it; the buttons and the close event steer by these two.
 */
#include "documents/ui/tform_fragebogen_rtf.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/qz_allgemein.h"
#include "core/zieldatei.h"
#include "documents/mitgelieferte_vorlagen.h"
#include "documents/ui/dokumentdialog.h"
#include "documents/ui/formbrief_programmquellen.h"
#include "platform/data/query.h"
#include "widgets/forms/ui/tform_std.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qz::documents;

namespace {

const QString kFragebogenHinweisNichtAnlegen = QStringLiteral(" Dokument mit dem o.a. Dateinamen nicht anlegen ");
// Stands at index 0 of each list; Auswahl reads an index of 0 or below as this entry and takes the
// template named by the action.
const QString kStandardvorlage = QStringLiteral("Standardvorlage");

// The parts of the dialog: box, picture, list and the folder of its own templates.
struct Teil {
    // Pointers to members let one constant table serve any instance of the dialog; this->*t.Box
    // reaches the widget of the current one.
    QCheckBox *TForm_Fragebogen_RTF::*Box;
    QLabel *TForm_Fragebogen_RTF::*Bild;
    QComboBox *TForm_Fragebogen_RTF::*Liste;
    const char *Name, *Text, *Ordner;
    QStyle::StandardPixmap Symbol;
};

// The order gives the columns of the grid. Name forms the object names and Ordner the template
// folder, and they can differ: "Auszug" yields CB_Auszug, but its templates lie in "Auszug_BauGB".
// Auswahl repeats the folder names as literals, so a renamed folder must be changed there too.
const Teil kTeile[] = {
    {&TForm_Fragebogen_RTF::CB_Anschreiben, &TForm_Fragebogen_RTF::Image_Anschreiben,
     &TForm_Fragebogen_RTF::CoB_Anschreiben, "Anschreiben", "Anschreiben", "Anschreiben", QStyle::SP_FileIcon},
    {&TForm_Fragebogen_RTF::CB_Fragebogen, &TForm_Fragebogen_RTF::Image_Fragebogen,
     &TForm_Fragebogen_RTF::CoB_Fragebogen, "Fragebogen", "Fragebogen", "Fragebogen",
     QStyle::SP_FileDialogContentsView},
    {&TForm_Fragebogen_RTF::CB_Ausstattung, &TForm_Fragebogen_RTF::Image_Ausstattung,
     &TForm_Fragebogen_RTF::CoB_Ausstattung, "Ausstattung", "Ausstattungstabelle", "Ausstattungstabelle",
     QStyle::SP_FileDialogDetailedView},
    {&TForm_Fragebogen_RTF::CB_Auszug, &TForm_Fragebogen_RTF::Image_Auszug, &TForm_Fragebogen_RTF::CoB_Auszug, "Auszug",
     "Auszug aus dem BauGB", "Auszug_BauGB", QStyle::SP_FileDialogInfoView},
};

// Holds an umlaut, so it has to be read as UTF-8, which Formbriefordner does; a Latin-1 conversion
// would miss the folder.
const char *const kErklaerungsordner = "Vorkaufverzichtserklärung";

// Expects vorlagen to end with a slash and returns a path that ends with one: "C:/V/" and
// "Fragebogen" give "C:/V/Formbriefe/Fragebogen/". Callers append a file name directly.
QString Formbriefordner(const QString &vorlagen, const char *ordner)
{
    return vorlagen + QStringLiteral("Formbriefe/") + QString::fromUtf8(ordner) + QLatin1Char('/');
}

// The standard entry comes first, then the fixed entries of vorne, then the folder's files by
// name. Auswahl depends on these positions. A folder that does not exist adds nothing, which
// leaves the fixed entries.
void Fuelle(QComboBox *liste, const QString &ordner, const QStringList &vorne = {})
{
    liste->clear();
    liste->addItem(kStandardvorlage);
    liste->addItems(vorne);
    liste->addItems(
        QDir(ordner).entryList({QStringLiteral("*.rtf"), QStringLiteral("*.RTF")}, QDir::Files, QDir::Name));
    liste->setCurrentIndex(0);
}

} // namespace

TForm_Fragebogen_RTF::TForm_Fragebogen_RTF(QWidget *owner, const QString &aktionsname, Quelle quelle,
                                           TDM_Datenbanken *Zentrale)
    : QDialog(owner)
    , Aktionsname(aktionsname)
    , Quelle_(quelle)
    , m_aktion(Formbriefe::Aktion_Von(aktionsname))
{
    setObjectName(QStringLiteral("Form_Fragebogen_RTF"));
    setWindowTitle(QStringLiteral("Fragebogen"));
    setProperty("HelpContext", 309000);
    // These defaults are only stored here and run later, from FormShow, AusgabeSteuerung and done.
    // They capture Zentrale as a bare pointer, so the module has to outlive the dialog; for the
    // settings a null pointer is passed on as null services.
    Texterzeugung.Anzeigen = Zeige_Dokument;
    Einstellungen_Lesen = [Zentrale] {
        return Texteinstellungen::Aus_Programm(Zentrale ? &Zentrale->Dienste() : nullptr);
    };
    Briefkopf_Lesen = [] { return Formbrief_Briefkopfeinstellungen(); };
    Quellen_Erzeugen = [Zentrale](TForm_Fragebogen_RTF &f) { return Formbrief_Programmquellen(f, Zentrale); };
    Schriftoption_Lesen = [] { return Formbrief_Schriftoption(); };
    Schriftoption_Schreiben = [](bool an) { Formbrief_Schriftoption_Setzen(an); };

    auto *haupt = new QVBoxLayout(this);
    auto *teile = new QGridLayout;
    int spalte = 0;
    for (const Teil &t : kTeile) {
        auto *bild = new QLabel(this);
        bild->setObjectName(QStringLiteral("Image_") + QString::fromLatin1(t.Name));
        bild->setPixmap(style()->standardIcon(t.Symbol).pixmap(48, 48));
        bild->setAlignment(Qt::AlignCenter);
        bild->setMinimumSize(64, 64);
        bild->setLineWidth(2);
        // A QLabel has no click signal; eventFilter turns a mouse release on the picture into a
        // toggle of its box.
        bild->installEventFilter(this);
        auto *box = new QCheckBox(QString::fromUtf8(t.Text), this);
        box->setObjectName(QStringLiteral("CB_") + QString::fromLatin1(t.Name));
        auto *liste = new QComboBox(this);
        liste->setObjectName(QStringLiteral("CoB_") + QString::fromLatin1(t.Name));
        liste->setMinimumWidth(170);
        teile->addWidget(bild, 0, spalte, Qt::AlignCenter);
        teile->addWidget(box, 1, spalte, Qt::AlignCenter);
        teile->addWidget(liste, 2, spalte);
        this->*t.Box = box;
        this->*t.Bild = bild;
        this->*t.Liste = liste;
        // toggled also fires for changes made by code, so frames and the OK button follow picture
        // clicks and CB_Alle as well.
        connect(box, &QCheckBox::toggled, this, [this] { Markierungen_Aktualisieren(); });
        ++spalte;
    }
    haupt->addLayout(teile);
    Lb_Erklaerung = new QLabel(QStringLiteral("Vorlage der Vorkaufverzichtserklärung:"), this);
    Lb_Erklaerung->setObjectName(QStringLiteral("Lb_Erklaerung"));
    CoB_Erklaerung = new QComboBox(this);
    CoB_Erklaerung->setObjectName(QStringLiteral("CoB_Erklaerung"));
    haupt->addWidget(Lb_Erklaerung);
    haupt->addWidget(CoB_Erklaerung);
    // Hidden until FormShow finds an action that asks for the declaration.
    Lb_Erklaerung->hide();
    CoB_Erklaerung->hide();

    auto *optionen = new QHBoxLayout;
    CB_Alle = new QCheckBox(QStringLiteral(" Alle Dokumente markieren "), this);
    CB_Alle->setObjectName(QStringLiteral("CB_Alle"));
    CB_Alle->setToolTip(QStringLiteral(" Alle Dokumente markieren "));
    CB_Schrift = new QCheckBox(QStringLiteral("Schrifteinstellungen anwenden"), this);
    CB_Schrift->setObjectName(QStringLiteral("CB_Schrift"));
    CB_Schrift->setToolTip(QStringLiteral(" Die unter \"Einstellungen / Seite einrichten\" eingestellen Schriftarten "
                                          "\r werden bei der Erzeugung der Fragebögen angewendet."));
    optionen->addWidget(CB_Alle);
    optionen->addStretch(1);
    optionen->addWidget(CB_Schrift);
    haupt->addLayout(optionen);
    // Reacts to clicked, not toggled, so only the clerk's own click changes the boxes. Disabled or
    // hidden parts keep their state, and the tooltip then names what the next click will do.
    connect(CB_Alle, &QCheckBox::clicked, this, [this](bool an) {
        for (QCheckBox *b : {CB_Anschreiben, CB_Fragebogen, CB_Ausstattung, CB_Auszug})
            if (b->isEnabled() && !b->isHidden())
                b->setChecked(an);
        CB_Alle->setToolTip(an ? QStringLiteral(" Markierungen entfernen ")
                               : QStringLiteral(" Alle Dokumente markieren "));
    });

    Lb_Dateiname = new QLabel(QStringLiteral("Dateiname des neuen Dokuments:"), this);
    Lb_Dateiname->setObjectName(QStringLiteral("Lb_Dateiname"));
    haupt->addWidget(Lb_Dateiname);
    // Sets the edit and the button through its reference arguments, so it must run before they are
    // connected below; Knopfzeile does the same for the lower buttons.
    auto *zeile = Dateinamenzeile(this, Ed_DateiPfadName, SB_SaveDialog);
    haupt->addLayout(zeile);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(true);
    ProgressBar->setAlignment(Qt::AlignCenter);
    ProgressBar->setFormat(QString());
    ProgressBar->setValue(0);
    haupt->addWidget(ProgressBar);

    auto *knoepfe = Knopfzeile(this, Button_OK, Button_Cancel, BitBtn_Std_Help);
    haupt->addLayout(knoepfe);

    connect(Button_OK, &QPushButton::clicked, this, [this] { Button_OKClick(); });
    connect(Button_Cancel, &QPushButton::clicked, this, [this] { Button_CancelClick(); });
    connect(SB_SaveDialog, &QToolButton::clicked, this, [this] { SB_SaveDialogClick(); });
    connect(BitBtn_Std_Help, &QPushButton::clicked, this, [] {
        TForm_Std::Hilfedatei_Oeffnen(
            QCoreApplication::applicationDirPath() + QStringLiteral("/Quendra_Bedienhinweise.chm"), 309000);
    });
    Markierungen_Aktualisieren();
}

TForm_Fragebogen_RTF::~TForm_Fragebogen_RTF() = default;

// An active result window wins over an open contract: with both present the letters go to the
// search hits. The contract counts only while its dataset is active, and without either the source
// is Leer.
TForm_Fragebogen_RTF::Quelle TForm_Fragebogen_RTF::Quelle_Ermitteln(QWidget *hauptfenster, qz::Vertragssitzung *Vertrag)
{
    if (hauptfenster)
        if (auto *bereich = hauptfenster->findChild<QMdiArea *>())
            if (QMdiSubWindow *aktiv = bereich->activeSubWindow();
                aktiv && aktiv->widget() && aktiv->widget()->objectName() == QLatin1String("Form_Suchergebnis"))
                return Quelle::Suchergebnis;
    if (Vertrag && Vertrag->Vertragsdaten().isActive())
        return Quelle::Vertrag;
    return Quelle::Leer;
}

void TForm_Fragebogen_RTF::showEvent(QShowEvent *event)
{
    // Only the first showing prepares the dialog; a later one keeps the file name, ticks and
    // templates the clerk has set.
    if (!m_Gezeigt) {
        m_Gezeigt = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TForm_Fragebogen_RTF::Fuelle_Vorlagenlisten()
{
    const QString vorlagen = Texterzeugung.Pfad_Textvorlagen;
    for (const Teil &t : kTeile)
        Fuelle(this->*t.Liste, Formbriefordner(vorlagen, t.Ordner),
               t.Liste == &TForm_Fragebogen_RTF::CoB_Ausstattung
                   ? QStringList {QStringLiteral("NHK 2010 EFH"), QStringLiteral("NHK 2010 MFH")}
                   : QStringList {});
    Fuelle(CoB_Erklaerung, Formbriefordner(vorlagen, kErklaerungsordner));
}

void TForm_Fragebogen_RTF::FormShow()
{
    TTexterzeugung &t = Texterzeugung;
    // Has to come first: the template lists, the user's name and the proposed folder below are all
    // read from the prepared Texterzeugung.
    t.Vorbereiten(Einstellungen_Lesen ? Einstellungen_Lesen() : Texteinstellungen {});
    Fuelle_Vorlagenlisten();
    const QString benutzer =
        t.Einstellungen.Benutzer.isEmpty() ? QString() : t.Einstellungen.Benutzer + QLatin1Char(' ');
    // the kind of letter names the document; an earlier one keeps its file
    const QString name = m_aktion ? Formbriefe::Dokumentname(*m_aktion) : QStringLiteral("Fragebogen");
    // Only the file name is cleaned, before the folder is put in front, so the folder's separators
    // are left alone. User "AB" and the fallback name give "AB Fragebogen.rtf".
    Ed_DateiPfadName->setText(QDir::toNativeSeparators(Formbriefe::Freier_Pfad(
        t.Pfad_Kaufpreisauskuenfte + TTexterzeugung::Dateiname_Bereinigen(benutzer + name + QStringLiteral(".rtf")))));
    // Without an action both stay false and the two parts are disabled, not hidden. A disabled
    // part counts as not chosen even when ticked.
    const bool ausstattung = m_aktion && Formbriefe::Mit_Ausstattung(*m_aktion);
    const bool auszug = m_aktion && Formbriefe::Mit_Auszug(*m_aktion);
    for (QWidget *w : {static_cast<QWidget *>(CB_Ausstattung), static_cast<QWidget *>(Image_Ausstattung),
                       static_cast<QWidget *>(CoB_Ausstattung)})
        w->setEnabled(ausstattung);
    for (QWidget *w :
         {static_cast<QWidget *>(CB_Auszug), static_cast<QWidget *>(Image_Auszug), static_cast<QWidget *>(CoB_Auszug)})
        w->setEnabled(auszug);
    if (m_aktion && m_aktion->Erklaerung) {
        Lb_Erklaerung->show();
        CoB_Erklaerung->show();
        // The declaration has no parts to choose, yet OK needs one ticked and enabled box. This
        // tick supplies it; hiding the box does not matter, because Markierungen_Aktualisieren
        // looks at enabled, not at visible.
        CB_Anschreiben->setChecked(true);
        for (const Teil &teil : kTeile)
            for (QWidget *w : {static_cast<QWidget *>(this->*teil.Box), static_cast<QWidget *>(this->*teil.Bild),
                               static_cast<QWidget *>(this->*teil.Liste)})
                w->hide();
        CB_Alle->hide();
    }
    CB_Schrift->setChecked(Schriftoption_Lesen && Schriftoption_Lesen());
    Markierungen_Aktualisieren();
    // Widgets may have been shown or hidden above, so the size is fitted last.
    adjustSize();
}

// Derives the frames and the OK button from the boxes, so it must be called after any change of
// enabling or of m_Laeuft, which sends no toggled signal.
void TForm_Fragebogen_RTF::Markierungen_Aktualisieren()
{
    bool eine = false;
    for (const Teil &t : kTeile) {
        QCheckBox *box = this->*t.Box;
        QLabel *bild = this->*t.Bild;
        const bool an = box->isChecked() && box->isEnabled();
        bild->setFrameShape(an ? QFrame::Box : QFrame::NoFrame);
        eine = eine || an;
    }
    // Ticks can still change during a run because events are processed; m_Laeuft keeps such a
    // change from enabling a second start.
    Button_OK->setEnabled(eine && !m_Laeuft);
}

bool TForm_Fragebogen_RTF::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::MouseButtonRelease)
        for (const Teil &t : kTeile)
            if (objekt == this->*t.Bild && (this->*t.Box)->isEnabled()) {
                (this->*t.Box)->toggle();
                // The release is used up here; events on other objects or disabled parts go on to
                // QDialog.
                return true;
            }
    return QDialog::eventFilter(objekt, ereignis);
}

QString TForm_Fragebogen_RTF::Zieldatei() const
{
    // a relative name lies in the folder the name was proposed in
    QString pfad = qz::Zieldatei_Im_Ordner(Ed_DateiPfadName->text(), Texterzeugung.Pfad_Kaufpreisauskuenfte);
    // Any other suffix is kept and extended: "brief" becomes "brief.rtf", "brief.doc" becomes
    // "brief.doc.rtf", and "BRIEF.RTF" stays as it is.
    if (QFileInfo(pfad).suffix().toLower() != QLatin1String("rtf"))
        pfad += QStringLiteral(".rtf");
    return pfad;
}

// Turns the state of the widgets into plain values for the run. File names are filled in for
// unticked parts too; the flags say which parts are wanted.
Formbrieferzeugung::Auswahl TForm_Fragebogen_RTF::Auswahl() const
{
    Formbrieferzeugung::Auswahl w;
    const QString vorlagen = Texterzeugung.Pfad_Textvorlagen;
    // Index 0, or -1 for no selection, takes vorgabe from the template folder; a higher index
    // takes the listed file from the part's own folder.
    const auto wahl = [&](QComboBox *liste, const char *ordner, const QString &vorgabe) {
        return liste->currentIndex() <= 0 ? Formbrieferzeugung::Datei_im_Ordner(vorlagen, vorgabe)
                                          : Formbriefordner(vorlagen, ordner) + liste->currentText();
    };
    const QString anschreiben = m_aktion ? QString::fromLatin1(m_aktion->Anschreiben) : QString();
    const QString fragebogen = m_aktion ? QString::fromLatin1(m_aktion->Fragebogen) : QString();
    const QString tabelle = m_aktion ? QString::fromLatin1(m_aktion->Ausstattung) : QString();
    w.Anschreiben = CB_Anschreiben->isChecked();
    w.Fragebogen = CB_Fragebogen->isChecked();
    // The enabled test matters because a box can be ticked and disabled at once, as after a tick
    // set by code.
    w.Ausstattung = CB_Ausstattung->isChecked() && CB_Ausstattung->isEnabled();
    w.Auszug = CB_Auszug->isChecked() && CB_Auszug->isEnabled();
    w.Anschreiben_Datei = wahl(CoB_Anschreiben, "Anschreiben", anschreiben);
    // An action without a questionnaire leaves the name empty unless the clerk picked a file, so
    // no path is built from an empty name. Fragebogen_Gewaehlt tells the run that the file was an
    // explicit choice.
    w.Fragebogen_Datei = fragebogen.isEmpty() && CoB_Fragebogen->currentIndex() <= 0
                             ? QString()
                             : wahl(CoB_Fragebogen, "Fragebogen", fragebogen);
    w.Fragebogen_Gewaehlt = CoB_Fragebogen->currentIndex() > 0;
    // Needs its own switch since positions 1 and 2 are shipped tables and not files in the part's
    // folder. From index 3 on, the text of the entry is a file name.
    switch (CoB_Ausstattung->currentIndex()) {
    case -1:
    case 0:
        w.Ausstattung_Datei = tabelle.isEmpty() ? QString() : Formbrieferzeugung::Datei_im_Ordner(vorlagen, tabelle);
        break;
    case 1: w.Ausstattung_Datei = Formbrieferzeugung::Datei_im_Ordner(vorlagen, Formbriefe::kNHK2010EFH); break;
    case 2: w.Ausstattung_Datei = Formbrieferzeugung::Datei_im_Ordner(vorlagen, Formbriefe::kNHK2010MFH); break;
    default: w.Ausstattung_Datei = Formbriefordner(vorlagen, "Ausstattungstabelle") + CoB_Ausstattung->currentText();
    }
    w.Auszug_Datei = wahl(CoB_Auszug, "Auszug_BauGB", Formbriefe::kAuszug);
    w.Schrift_Anwenden = CB_Schrift->isChecked();
    return w;
}

// Runs the whole generation while the dialog stays open. Without an action it returns at once and
// Ergebnis stays empty as Button_OKClick left it.
void TForm_Fragebogen_RTF::AusgabeSteuerung()
{
    if (!m_aktion)
        return;
    // the shipped templates go where the office may change them
    Mitgelieferte_Vorlagen::Bereitstellen(Texterzeugung.Pfad_Textvorlagen, Formbrieferzeugung::Mitgelieferte());
    const Formbriefe::Briefkopf kopf =
        Formbriefe::Briefkopf_Von(Briefkopf_Lesen ? Briefkopf_Lesen() : Formbriefe::Briefkopfeinstellungen {},
                                  Texterzeugung.Bearbeiter_Name, Texterzeugung.Einstellungen.Datumsformat);
    Formbrieferzeugung lauf(Texterzeugung, *m_aktion, kopf);
    const Formbrieferzeugung::Quellen q = Quellen_Erzeugen ? Quellen_Erzeugen(*this) : Formbrieferzeugung::Quellen {};
    // The declaration is made from a single template, so the part boxes and Auswahl are passed
    // over; its list follows the same rule that index 0 means the action's template.
    if (m_aktion->Erklaerung) {
        const QString vorlagen = Texterzeugung.Pfad_Textvorlagen;
        const QString vorlage =
            CoB_Erklaerung->currentIndex() <= 0
                ? Formbrieferzeugung::Datei_im_Ordner(vorlagen, QString::fromLatin1(m_aktion->Anschreiben))
                : Formbriefordner(vorlagen, kErklaerungsordner) + CoB_Erklaerung->currentText();
        Ergebnis = lauf.Erzeuge_Vorkaufverzichtserklaerung(Quelle_, vorlage, q, Zieldatei());
    } else {
        Ergebnis = lauf.Erzeuge_Gesamtes_Dokument(Quelle_, Auswahl(), q, Zieldatei());
    }
}

void TForm_Fragebogen_RTF::Button_OKClick()
{
    // a document written before is replaced only when the clerk says so
    if (!qz::Ersetzen_Erlaubt(Zieldatei()))
        return;
    // Clears a cancel left from an earlier run, which would otherwise still be set when this one
    // starts.
    Texterzeugung.Abbruch = false;
    Ergebnis.clear();
    m_Laeuft = true;
    Button_OK->setEnabled(false);
    Button_Cancel->setToolTip(QStringLiteral(" Texterzeugung abbrechen! "));
    // Restores the dialog on success and on an exception alike. It lives inside the try block, so
    // its destructor has run before the error message appears and before accept or reject closes
    // the dialog. m_Laeuft is reset before the update, which reads it to enable OK again.
    struct Ende {
        TForm_Fragebogen_RTF &f;
        ~Ende()
        {
            f.m_Laeuft = false;
            f.Button_Cancel->setToolTip(kFragebogenHinweisNichtAnlegen);
            f.Markierungen_Aktualisieren();
        }
    };
    try {
        Ende ende {*this};
        AusgabeSteuerung();
    } catch (const std::exception &e) {
        qz::ShowMessage(QStringLiteral("Fehler beim Aufruf der Textverarbeitung!\r\n") + qz::Meldung_Von(e));
        reject();
        return;
    }
    accept();
}

// Closes the dialog when idle. During a run it only sets the flag after a Yes; the dialog stays
// open until control comes back to Button_OKClick.
void TForm_Fragebogen_RTF::Button_CancelClick()
{
    if (!m_Laeuft) {
        reject();
        return;
    }
    if (qz::MessageDlg(QStringLiteral("Möchten Sie die Texterzeugung wirklich abbrechen?"),
                       qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No)
        == qz::ModalResult::Yes)
        Texterzeugung.Abbruch = true;
}

void TForm_Fragebogen_RTF::closeEvent(QCloseEvent *event)
{
    // Closing the window during a run asks for the stop without a question and refuses the close,
    // because AusgabeSteuerung is still working with this dialog further up the call stack.
    if (m_Laeuft) {
        Texterzeugung.Abbruch = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Both accept and reject end here, so the font option is kept even when the clerk cancels.
void TForm_Fragebogen_RTF::done(int ergebnis)
{
    if (Schriftoption_Schreiben)
        Schriftoption_Schreiben(CB_Schrift->isChecked());
    QDialog::done(ergebnis);
}

void TForm_Fragebogen_RTF::SB_SaveDialogClick()
{
    Speicherdialog_RTF(this, Ed_DateiPfadName);
}
