#include "shell/ui/tinfoscreenf.h"

#include "core/dialogs.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The maker's contact block.
const char *const kAnschrift = "QZSoftware\nKundenbetreuung Tarnholt-Quendra";
const char *const kEMail = "E-Mail: support@qzsoftware.de";
const char *const kWeb = "Internet: www.qzsoftware.de";

// The product picture: the program's mark drawn in the colours of the box.
QPixmap produktbild()
{
    // A square of 96 pixels with a rounded box set in by 4 on each side, so 88 pixels remain for
    // the box and the letter centred in it.
    QPixmap bild(96, 96);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient verlauf(0, 0, 96, 96);
    verlauf.setColorAt(0, QColor(0x2C, 0x48, 0x9E));
    verlauf.setColorAt(1, QColor(0x5B, 0x8F, 0xD6));
    p.setBrush(verlauf);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(4, 4, 88, 88), 14, 14);
    QFont f = p.font();
    // Sized in pixels, not points, so the letter keeps its proportion to the picture at every
    // screen resolution.
    f.setPixelSize(60);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 4, 88, 88), Qt::AlignCenter, QStringLiteral("Q"));
    return bild;
}

// Makes a named label. With pixel 0 the inherited font size stays, and with neither size nor bold
// given the font is not touched at all, so the label goes on following its parent's font.
QLabel *label(const QString &text, QWidget *parent, const char *name, int pixel = 0, bool fett = false)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    if (pixel > 0 || fett) {
        QFont f = l->font();
        if (pixel > 0)
            f.setPixelSize(pixel);
        f.setBold(fett);
        l->setFont(f);
    }
    return l;
}

} // namespace

TInfoScreenF::TInfoScreenF(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("InfoScreenF"));
    setWindowTitle(QStringLiteral("Info über..."));
    // This call replaces the whole set of window flags, so each one wanted is listed. It comes
    // before the first show because changing the flags hides a window that is already visible.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    QPalette weiss = palette();
    weiss.setColor(QPalette::Window, Qt::white);
    setPalette(weiss);
    setAutoFillBackground(true);

    auto *haupt = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    haupt->addWidget(PageControl1, 1);

    // --- Programminformation ------------------------------------------------------
    TabSheet_Programminformation = new QWidget;
    TabSheet_Programminformation->setObjectName(QStringLiteral("TabSheet_Programminformation"));
    TabSheet_Programminformation->setAutoFillBackground(true);
    TabSheet_Programminformation->setPalette(weiss);
    PageControl1->addTab(TabSheet_Programminformation, QStringLiteral("Programminformation"));
    QWidget *seite = TabSheet_Programminformation;
    auto *info = new QVBoxLayout(seite);

    auto *kopf = new QHBoxLayout;
    Image_Produkt = new QLabel(seite);
    Image_Produkt->setObjectName(QStringLiteral("Image_Produkt"));
    Image_Produkt->setPixmap(produktbild());
    Image_Produkt->setAlignment(Qt::AlignTop);
    kopf->addWidget(Image_Produkt);
    auto *titel = new QVBoxLayout;
    Label_Produkt = label(QStringLiteral("Tarnholt-Quendra"), seite, "Label_Produkt", 24, true);
    Label_Zeile1 = label(QStringLiteral("Automatische Kaufpreissammlung "), seite, "Label_Zeile1", 14);
    Label_Zeile2 = label(QStringLiteral("und Kaufpreisauswertung"), seite, "Label_Zeile2", 14);
    Label_Version = label(QStringLiteral("Version 0.00"), seite, "Label_Version", 12, true);
    for (QLabel *l : {Label_Produkt, Label_Zeile1, Label_Zeile2, Label_Version})
        titel->addWidget(l);
    titel->addStretch(1);
    kopf->addLayout(titel, 1);
    info->addLayout(kopf);

    Button_Update = new QPushButton(QStringLiteral("Auf Updates prüfen"), seite);
    Button_Update->setObjectName(QStringLiteral("Button_Update"));
    // Push buttons in a dialog are auto-default on their own, and this one would take the Enter
    // key from OK when it has the focus.
    Button_Update->setAutoDefault(false);
    info->addWidget(Button_Update, 0, Qt::AlignLeft);
    connect(Button_Update, &QPushButton::clicked, this, &TInfoScreenF::Starte_Updatepruefung);

    Label_NeusteVersion = label(QStringLiteral("Neuste Version 0.00"), seite, "Label_NeusteVersion", 0, true);
    Label_Download = label(QStringLiteral("Die neuste Quendra Version können sie unter folgendem Link herunterladen: "),
                           seite, "Label_Download");
    Label_Download->setWordWrap(true);
    Edit_Link = new QLineEdit(QStringLiteral("Bitte auf Updates prüfen!"), seite);
    Edit_Link->setObjectName(QStringLiteral("Edit_Link"));
    // the address is shown to be copied, never opened from here
    Edit_Link->setReadOnly(true);
    // The three download controls are laid out now but stay hidden until Zeige_Updateergebnis has
    // a version and a link to put into them.
    for (QWidget *w : std::initializer_list<QWidget *> {Label_NeusteVersion, Label_Download, Edit_Link}) {
        info->addWidget(w);
        w->setVisible(false);
    }
    info->addStretch(1);

    Label_Anschrift = label(QString::fromUtf8(kAnschrift), seite, "Label_Anschrift");
    Label_EMail = label(QString::fromUtf8(kEMail), seite, "Label_EMail");
    Label_Web = label(QString::fromUtf8(kWeb), seite, "Label_Web");
    Label_Copyright = label(QStringLiteral("Platzhalter Copyright"), seite, "Label_Copyright");
    for (QLabel *l : {Label_Anschrift, Label_EMail, Label_Web, Label_Copyright}) {
        // Lets the user mark and copy the contact lines with the mouse.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        info->addWidget(l);
    }

    // --- Programmerweiterungen -----------------------------------------------------
    TabSheet_Programmerweiterungen = new QWidget;
    TabSheet_Programmerweiterungen->setObjectName(QStringLiteral("TabSheet_Programmerweiterungen"));
    PageControl1->addTab(TabSheet_Programmerweiterungen, QStringLiteral("Programmerweiterungen"));
    auto *erw = new QVBoxLayout(TabSheet_Programmerweiterungen);
    // The grid starts with one empty row, which the first call of Fuege_Erweiterung_Hinzu fills.
    // The row count here and the counter in that method depend on each other.
    StringGrid_Erweiterungen = new QTableWidget(1, 2, TabSheet_Programmerweiterungen);
    StringGrid_Erweiterungen->setObjectName(QStringLiteral("StringGrid_Erweiterungen"));
    StringGrid_Erweiterungen->setHorizontalHeaderLabels(
        {QStringLiteral("Programmerweiterung"), QStringLiteral("Version")});
    StringGrid_Erweiterungen->verticalHeader()->setVisible(false);
    // the captions show whole: the version as wide as its header or its
    // values, the name takes the rest
    StringGrid_Erweiterungen->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    StringGrid_Erweiterungen->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    StringGrid_Erweiterungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid_Erweiterungen->setSelectionMode(QAbstractItemView::NoSelection);
    erw->addWidget(StringGrid_Erweiterungen);

    Button_OK = new QPushButton(QStringLiteral("&OK"), this);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_OK->setDefault(true);
    connect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
    haupt->addWidget(Button_OK, 0, Qt::AlignHCenter);

    resize(506, 632);

    // Takes the empty first row, so the rows from Angaben_Uebernehmen begin at the second one.
    Fuege_Erweiterung_Hinzu(QStringLiteral("QuendraWeb Export"), QStringLiteral("1.5.0"));
}

void TInfoScreenF::Angaben_Uebernehmen(const TInfoScreenAngaben &angaben)
{
    Version = angaben.Version;
    // Keeps the year: "2024 QZSoftware" becomes "2024". An empty text stays empty, and showEvent
    // then leaves the year out.
    Copyright = angaben.LegalCopyright.left(4);
    Einstellungen = angaben.Einstellungen;
    if (!angaben.GIS_Anbindung.Name.isEmpty())
        Fuege_Erweiterung_Hinzu(angaben.GIS_Anbindung.Name, angaben.GIS_Anbindung.Version);
    // An empty function object tests false here; calling it would throw.
    if (angaben.ALKIS_Schnittstelle) {
        TInfoScreenAngaben::Erweiterung alkis;
        try {
            alkis = angaben.ALKIS_Schnittstelle();
        } catch (...) {
            // the box shows what it knows; the cadastre settings report
            // their own failures where they are edited
            alkis = {};
        }
        if (!alkis.Name.isEmpty())
            Fuege_Erweiterung_Hinzu(alkis.Name, alkis.Version);
    }
}

void TInfoScreenF::Anzeigen(QWidget *owner, const TInfoScreenAngaben &angaben)
{
    // The box lives on the stack for the length of exec(). The settings pointer inside the data is
    // borrowed, so the settings have to outlive this call.
    TInfoScreenF box(owner);
    box.Angaben_Uebernehmen(angaben);
    box.exec();
}

void TInfoScreenF::Fuege_Erweiterung_Hinzu(const QString &name, const QString &version)
{
    // Counts the rows written, not the rows of the grid. After the constructor both are 1; the
    // next call makes the count 2, adds a row and writes to index 1.
    ++Anzahl_Erweiterungen;
    if (Anzahl_Erweiterungen > 1)
        StringGrid_Erweiterungen->setRowCount(StringGrid_Erweiterungen->rowCount() + 1);
    const int zeile = StringGrid_Erweiterungen->rowCount() - 1;
    // The grid takes ownership of the items and deletes them.
    StringGrid_Erweiterungen->setItem(zeile, 0, new QTableWidgetItem(name));
    StringGrid_Erweiterungen->setItem(zeile, 1, new QTableWidgetItem(version));
}

// Without settings the check gets a default UpdateCheckEinstellungen instead. Each click creates a
// check of its own, and its result is delivered through the Beendet signal.
void TInfoScreenF::Starte_Updatepruefung()
{
    // owned by the box: closing the box cancels a check still running
    auto *pruefung = Einstellungen ? new TUpdateCheckThread(*Einstellungen, this)
                                   : new TUpdateCheckThread(qz::UpdateCheckEinstellungen {}, this);
    connect(pruefung, &TUpdateCheckThread::Beendet, this, &TInfoScreenF::Zeige_Updateergebnis);
}

void TInfoScreenF::Zeige_Updateergebnis(TUpdateCheckThread *sender)
{
    // a result that arrives after the box was closed is dropped
    if (!sender || !isVisible())
        return;
    // The error is tested first, so Version and Link are not used from a check that failed.
    if (sender->Fehler) {
        qz::MessageDlg(QStringLiteral("Fehler beim Abrufen der Versionsinformationen: \r\n") + sender->Fehlertext,
                       qz::MessageType::Error, qz::DialogButton::Ok);
    } else if (sender->Version != qz::kQuendraVersion) {
        // Any version text other than kQuendraVersion leads here. The labels are filled and
        // revealed before the message, so the link already stands in the box behind it. They stay
        // visible for as long as the box lives.
        Label_NeusteVersion->setText(QStringLiteral("Neuste Version ") + sender->Version);
        Edit_Link->setText(sender->Link);
        Label_NeusteVersion->setVisible(true);
        Label_Download->setVisible(true);
        Edit_Link->setVisible(true);
        qz::MessageDlg(QStringLiteral("Eine neue Version steht zum Download bereit!"), qz::MessageType::Information,
                       qz::DialogButton::Ok);
    } else {
        qz::MessageDlg(QStringLiteral("Sie haben bereits die neuste Version!"), qz::MessageType::Information,
                       qz::DialogButton::Ok);
    }
}

// The texts are set anew at each show, while the centring happens once, so a box the user has
// moved keeps its place.
void TInfoScreenF::showEvent(QShowEvent *e)
{
    Label_Version->setText(QStringLiteral("Version ") + Version);
    Label_Copyright->setText(Copyright.isEmpty() ? QStringLiteral("Copyright © QZSoftware")
                                                 : QStringLiteral("Copyright © %1 QZSoftware").arg(Copyright));
    QDialog::showEvent(e);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored, and must not move the box.
    if (m_zentriert || e->spontaneous())
        return;
    m_zentriert = true;
    qz::Zentriere_Auf_Bildschirm(this);
}
