/*
 * Builds a settings page for a cover sheet, moves its values between the widgets and
 * Kontext.Modul, and draws a small preview. A change of user group, letterhead or template leads
 * to Image_Vorlage_anpassen, which turns the choices into a number with Vorschaunummer and has
 * Vorschaubild paint it. The picture also goes to a TS_KopfFussZeilen page in the same window.
 * While Laden sets the widgets, m_laedt holds the preview back, so it is drawn once from the
 * complete state.
 */
#include "shell/settings/ui/ts_deckblatt.h"

#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/dateidialog.h"
#include "shell/settings/ui/ts_kopffuss.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Both constants are positions in the combo box lists filled in the constructor and must follow
// any change of their order.
constexpr int kGruppeGutachterausschuss = 1;
constexpr int kVorlageMitLogo = 1;

// Guards a stored list index: a value outside 0 to anzahl - 1 is replaced by sonst. With three
// entries and fallback 0, 2 stays 2, while 3 and -1 become 0.
int gueltig(int wert, int anzahl, int sonst)
{
    return wert >= 0 && wert < anzahl ? wert : sonst;
}

} // namespace

// The file dialog is kept in a callable member with this default, so PfadLogo_Waehlen does not
// depend on a particular dialog.
TS_Deckblatt::TS_Deckblatt(TEinstellungskontext &kontext, QWidget *parent)
    : TEinstellungsseite(kontext, QStringLiteral("TS_Deckblatt"), QStringLiteral("D&eckblatt"), 801100, parent)
    , Bilddatei_Waehlen([](QWidget *besitzer, const QString &vorschlag) {
        return qz::Dateidialog(besitzer, qz::Dateidialogart::Oeffnen, QStringLiteral("Deckblattlogo"), vorschlag,
                               QStringLiteral("Bitmaps (*.bmp)"));
    })
{
    auto *layout = new QHBoxLayout(this);
    auto *links = new QVBoxLayout;
    layout->addLayout(links, 1);

    auto *gruppe = new QGroupBox(QStringLiteral(" Anwendergruppe "), this);
    auto *g = new QVBoxLayout(gruppe);
    g->addWidget(new QLabel(QStringLiteral("Wählen Sie eine Anwendergruppe:"), gruppe));
    ComboBox_Anwendergruppe = new QComboBox(gruppe);
    ComboBox_Anwendergruppe->setObjectName(QStringLiteral("ComboBox_Anwendergruppe"));
    // The index is stored as the user group, and index 1 selects the committee's variant of the
    // preview.
    ComboBox_Anwendergruppe->addItems({QStringLiteral("Sachverständige"), QStringLiteral("Gutachterausschüsse"),
                                       QStringLiteral("Sparkassen (Beleihung)")});
    g->addWidget(ComboBox_Anwendergruppe);
    links->addWidget(gruppe);

    auto *briefkopf = new QGroupBox(QStringLiteral(" Briefkopf "), this);
    auto *b = new QVBoxLayout(briefkopf);
    CheckBox_Vorgedruckt = new QCheckBox(QStringLiteral("Vorgedruckter Briefkopf"), briefkopf);
    CheckBox_Vorgedruckt->setObjectName(QStringLiteral("CheckBox_Vorgedruckt"));
    CheckBox_Talvo = new QCheckBox(QStringLiteral("Talvo-Standardbriefkopf"), briefkopf);
    CheckBox_Talvo->setObjectName(QStringLiteral("CheckBox_Talvo"));
    b->addWidget(CheckBox_Vorgedruckt);
    b->addWidget(CheckBox_Talvo);
    links->addWidget(briefkopf);

    auto *empfaenger = new QGroupBox(QStringLiteral(" Empfänger-Info "), this);
    auto *e = new QGridLayout(empfaenger);
    CheckBox_Absender = new QCheckBox(QStringLiteral("Absender im Kuvertfenster"), empfaenger);
    CheckBox_Absender->setObjectName(QStringLiteral("CheckBox_Absender"));
    Edit_Absender = new QLineEdit(empfaenger);
    Edit_Absender->setObjectName(QStringLiteral("Edit_Absender"));
    CheckBox_Versandanweisungen = new QCheckBox(QStringLiteral("Versandanweisungen"), empfaenger);
    CheckBox_Versandanweisungen->setObjectName(QStringLiteral("CheckBox_Versandanweisungen"));
    ComboBox_Versandanweisungen = new QComboBox(empfaenger);
    ComboBox_Versandanweisungen->setObjectName(QStringLiteral("ComboBox_Versandanweisungen"));
    ComboBox_Versandanweisungen->addItems({QStringLiteral("EILZUSTELLUNG"), QStringLiteral("EINSCHREIBEN"),
                                           QStringLiteral("EINSCHREIBEN MIT RÜCKSCHEIN")});
    e->addWidget(CheckBox_Absender, 0, 0);
    e->addWidget(Edit_Absender, 0, 1);
    e->addWidget(CheckBox_Versandanweisungen, 1, 0);
    e->addWidget(ComboBox_Versandanweisungen, 1, 1);
    links->addWidget(empfaenger);

    auto *vorlage = new QGroupBox(QStringLiteral(" Vorlage "), this);
    auto *v = new QGridLayout(vorlage);
    v->addWidget(new QLabel(QStringLiteral("Wählen Sie eine Vorlage:"), vorlage), 0, 0, 1, 2);
    ComboBox_Vorlage = new QComboBox(vorlage);
    ComboBox_Vorlage->setObjectName(QStringLiteral("ComboBox_Vorlage"));
    ComboBox_Vorlage->addItems({QStringLiteral("Standard"), QStringLiteral("mit Logo")});
    v->addWidget(ComboBox_Vorlage, 1, 0, 1, 2);
    Label_PfadLogo = new QLabel(QStringLiteral("Pfad zum Deckblattlogo:"), vorlage);
    v->addWidget(Label_PfadLogo, 2, 0, 1, 2);
    Edit_PfadLogo = new QLineEdit(vorlage);
    Edit_PfadLogo->setObjectName(QStringLiteral("Edit_PfadLogo"));
    Button_PfadLogo = new QToolButton(vorlage);
    Button_PfadLogo->setObjectName(QStringLiteral("Button_PfadLogo"));
    Button_PfadLogo->setText(QStringLiteral("..."));
    v->addWidget(Edit_PfadLogo, 3, 0);
    v->addWidget(Button_PfadLogo, 3, 1);
    links->addWidget(vorlage);
    links->addStretch(1);

    auto *gestaltung = new QGroupBox(QStringLiteral(" Deckblattgestaltung "), this);
    auto *d = new QVBoxLayout(gestaltung);
    Image_Vorschau = new QLabel(gestaltung);
    Image_Vorschau->setObjectName(QStringLiteral("Image_Vorschau"));
    // The label has nearly the proportions of the 210 by 297 picture (220 * 297 / 210 is about
    // 311), so scaling it to fit does not visibly distort it.
    Image_Vorschau->setFixedSize(220, 311);
    Image_Vorschau->setScaledContents(true);
    d->addWidget(Image_Vorschau);
    d->addStretch(1);
    layout->addWidget(gestaltung, 0, Qt::AlignTop);

    // the two letterhead boxes exclude each other; both may be unticked
    connect(CheckBox_Vorgedruckt, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            CheckBox_Talvo->setChecked(false);
        Image_Vorlage_anpassen();
    });
    connect(CheckBox_Talvo, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            CheckBox_Vorgedruckt->setChecked(false);
        Image_Vorlage_anpassen();
    });
    // The lists are filled before these connections are made, so selecting their first entry
    // during construction does not trigger a preview.
    connect(ComboBox_Anwendergruppe, &QComboBox::currentIndexChanged, this, [this] { Image_Vorlage_anpassen(); });
    connect(ComboBox_Vorlage, &QComboBox::currentIndexChanged, this, [this] {
        Vorlage_Umgeschaltet();
        Image_Vorlage_anpassen();
    });
    connect(CheckBox_Absender, &QCheckBox::toggled, Edit_Absender, &QWidget::setEnabled);
    connect(CheckBox_Versandanweisungen, &QCheckBox::toggled, ComboBox_Versandanweisungen, &QWidget::setEnabled);
    connect(Button_PfadLogo, &QToolButton::clicked, this, &TS_Deckblatt::PfadLogo_Waehlen);
    // The boxes start unticked without emitting toggled, so the dependent fields and the logo row
    // get their initial state by hand.
    Edit_Absender->setEnabled(false);
    ComboBox_Versandanweisungen->setEnabled(false);
    Vorlage_Umgeschaltet();
}

void TS_Deckblatt::Laden()
{
    const TModulspezifische_Einstellungen *m = Kontext.Modul;
    if (!m)
        return;
    // The setters below fire the handlers connected in the constructor. With the flag set, those
    // handlers do not paint half-loaded combinations.
    m_laedt = true;
    ComboBox_Anwendergruppe->setCurrentIndex(gueltig(m->Deckblatt_Anwendergruppe, 3, 0));
    CheckBox_Vorgedruckt->setChecked(m->Deckblatt_VorgedruckterBriefkopf);
    // If both flags are stored as true, the pre-printed paper wins. Ticking this box as well would
    // make its handler untick the other one.
    CheckBox_Talvo->setChecked(m->Deckblatt_BriefkopfAusEinstellungen && !m->Deckblatt_VorgedruckterBriefkopf);
    CheckBox_Absender->setChecked(m->Deckblatt_AbsenderKuvertfenster.Ja);
    Edit_Absender->setText(m->Deckblatt_AbsenderKuvertfenster.Text);
    CheckBox_Versandanweisungen->setChecked(m->Deckblatt_Versandanweisungen.Ja);
    // An invalid type falls back to index 1, EINSCHREIBEN, and not to the first entry as in the
    // other lists.
    ComboBox_Versandanweisungen->setCurrentIndex(gueltig(m->Deckblatt_Versandanweisungen.Typ, 3, 1));
    ComboBox_Vorlage->setCurrentIndex(gueltig(m->Deckblatt_VorlageTyp, 2, 0));
    Edit_PfadLogo->setText(m->Deckblatt_PfadLogo);
    // Must be cleared before the preview call below, which returns at once while the flag is set.
    m_laedt = false;
    // The handlers do not run when a loaded value equals the one already shown, so the dependent
    // states are brought in line explicitly.
    Edit_Absender->setEnabled(CheckBox_Absender->isChecked());
    ComboBox_Versandanweisungen->setEnabled(CheckBox_Versandanweisungen->isChecked());
    Vorlage_Umgeschaltet();
    Image_Vorlage_anpassen();
}

// The check box handlers see to it that at most one letterhead flag is stored as true. Sender
// text, dispatch type and logo path are stored even while their fields are disabled, so switching
// an option off does not lose them.
void TS_Deckblatt::Speichern()
{
    TModulspezifische_Einstellungen *m = Kontext.Modul;
    if (!m)
        return;
    m->Deckblatt_Anwendergruppe = ComboBox_Anwendergruppe->currentIndex();
    m->Deckblatt_VorgedruckterBriefkopf = CheckBox_Vorgedruckt->isChecked();
    m->Deckblatt_BriefkopfAusEinstellungen = CheckBox_Talvo->isChecked();
    m->Deckblatt_AbsenderKuvertfenster.Ja = CheckBox_Absender->isChecked();
    m->Deckblatt_AbsenderKuvertfenster.Text = Edit_Absender->text();
    m->Deckblatt_Versandanweisungen.Ja = CheckBox_Versandanweisungen->isChecked();
    m->Deckblatt_Versandanweisungen.Typ = ComboBox_Versandanweisungen->currentIndex();
    m->Deckblatt_VorlageTyp = ComboBox_Vorlage->currentIndex();
    m->Deckblatt_PfadLogo = Edit_PfadLogo->text();
}

// Packs the choices into 1 to 16, given a vorlage from 0 to 3; without any letterhead the result
// is 0. Committee, Talvo letterhead and the logo template give 1 + 1 + 4 + 8 = 14. User groups 0
// and 2 share the same pictures. Vorschaubild takes the number apart again, so both must change
// together.
int TS_Deckblatt::Vorschaunummer(int anwendergruppe, bool vorgedruckt, bool talvo, int vorlage)
{
    if (!vorgedruckt && !talvo)
        return 0;
    return 1 + vorlage + (talvo ? 4 : 0) + (anwendergruppe == kGruppeGutachterausschuss ? 8 : 0);
}

void TS_Deckblatt::Image_Vorlage_anpassen()
{
    if (m_laedt)
        return;
    const int nummer = Vorschaunummer(ComboBox_Anwendergruppe->currentIndex(), CheckBox_Vorgedruckt->isChecked(),
                                      CheckBox_Talvo->isChecked(), ComboBox_Vorlage->currentIndex());
    // With neither letterhead ticked, the last picture and its number stay as they are.
    if (nummer < 1)
        return;
    m_vorschau = nummer;
    const QPixmap bild = Vorschaubild(nummer);
    Image_Vorschau->setPixmap(bild);
    // The other page is found through the common top-level window and gets the same picture;
    // without such a page this step is skipped.
    if (QWidget *fenster = window())
        if (auto *kopffuss = fenster->findChild<TS_KopfFussZeilen *>())
            kopffuss->Setze_Seitenbild(bild);
}

// Paints the picture anew from the remembered number, and gives a null pixmap as long as there is
// none.
QPixmap TS_Deckblatt::Vorschau() const
{
    return m_vorschau > 0 ? Vorschaubild(m_vorschau) : QPixmap();
}

QPixmap TS_Deckblatt::Vorschaubild(int nummer)
{
    // A sketch of an A4 page: the letterhead at the top (hatched for
    // pre-printed paper, lines of text for the program's own), the logo,
    // the envelope window, the title of the user group and body lines.
    const int index = std::clamp(nummer, 1, 16) - 1;
    // Undoes Vorschaunummer on the zero-based index. Number 14 is index 13: 13 >= 8 means
    // committee, 13 % 8 = 5 means Talvo letterhead, and 13 % 4 = 1 is the logo template.
    const bool gaa = index >= 8;
    const bool talvo = (index % 8) >= 4;
    const int vorlage = index % 4;
    // One pixel stands for one millimetre of an A4 sheet, so the coordinates below can be read as
    // millimetres.
    constexpr int B = 210;
    constexpr int H = 297;
    QPixmap bild(B, H);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    // An outline drawn with a one-pixel pen reaches one pixel past the given width and height,
    // hence the - 1 that keeps the right and bottom edges inside the picture.
    p.drawRect(0, 0, B - 1, H - 1);

    const QRect kopf(12, 10, B - 24, 42);
    if (talvo) {
        p.setPen(QPen(QColor(0x20, 0x20, 0x60), 2));
        for (int i = 0; i < 3; ++i)
            p.drawLine(B - 90, kopf.top() + 8 + i * 9, B - 14, kopf.top() + 8 + i * 9);
        p.setPen(QPen(QColor(0x20, 0x20, 0x60), 1));
        p.drawLine(kopf.left(), kopf.bottom(), kopf.right(), kopf.bottom());
    } else {
        p.fillRect(kopf, QBrush(QColor(0xC8, 0xC8, 0xC8), Qt::BDiagPattern));
        p.setPen(QColor(0x70, 0x70, 0x70));
        QFont f = p.font();
        f.setPixelSize(10);
        f.setItalic(true);
        p.setFont(f);
        p.drawText(kopf, Qt::AlignCenter, QStringLiteral("Briefkopf"));
    }
    // The four layouts combine two features: 1 and 3 carry the logo, 2 and 3 the box under the
    // title. The page's own list offers layouts 0 and 1.
    if (vorlage == 1 || vorlage == 3) {
        const QRect logo(14, kopf.top() + 4, 38, 30);
        p.setPen(QPen(QColor(0x00, 0x60, 0xA0), 1));
        p.setBrush(QColor(0xD8, 0xEC, 0xFA));
        p.drawRoundedRect(logo, 4, 4);
        QFont f = p.font();
        f.setPixelSize(9);
        // The hatched letterhead leaves an italic font in the painter, which would otherwise carry
        // over to the logo text.
        f.setItalic(false);
        p.setFont(f);
        p.drawText(logo, Qt::AlignCenter, QStringLiteral("Logo"));
        // Painter settings persist, so without this the envelope window drawn next would be filled
        // with the logo's colour.
        p.setBrush(Qt::NoBrush);
    }
    // envelope window with the address
    p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1, Qt::DashLine));
    p.drawRect(14, 64, 88, 40);
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 2));
    for (int i = 0; i < 3; ++i)
        p.drawLine(20, 76 + i * 9, 80 - i * 10, 76 + i * 9);
    // title of the user group
    QFont titel = p.font();
    // The committee's title is much longer than the other one, so it gets a smaller font and may
    // wrap within its 36-pixel-high box.
    titel.setPixelSize(gaa ? 10 : 13);
    titel.setBold(true);
    titel.setItalic(false);
    p.setFont(titel);
    p.setPen(Qt::black);
    p.drawText(QRect(10, 120, B - 20, 36), Qt::AlignCenter | Qt::TextWordWrap,
               gaa ? QStringLiteral("Gutachterausschuss für Grundstückswerte") : QStringLiteral("Gutachten"));
    if (vorlage >= 2) {
        p.setPen(QPen(QColor(0x60, 0x80, 0x60), 1));
        p.setBrush(QColor(0xE0, 0xF0, 0xE0));
        p.drawRect(B / 2 - 40, 162, 80, 50);
        p.setBrush(Qt::NoBrush);
    }
    p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 2));
    // The box of layouts 2 and 3 ends at about 212, so their body text starts below it at 224 and
    // not at 170.
    const int start = vorlage >= 2 ? 224 : 170;
    // The right end varies in steps of 14 to look like ragged text: y = 170 gives 17 % 3 = 2 and
    // ends at 162, 180 ends at 190, and 190 ends at 176. The loop stops 20 pixels above the lower
    // edge.
    for (int y = start; y < H - 20; y += 10)
        p.drawLine(20, y, B - 20 - ((y / 10) % 3) * 14, y);
    // Ends painting before the pixmap is returned, so that no painter is still active on it when
    // it is handed over.
    p.end();
    return bild;
}

// The current path is offered as the suggestion. An empty result leaves the field alone, so a
// dialog that returns no file does not erase the path; without a callable nothing happens.
void TS_Deckblatt::PfadLogo_Waehlen()
{
    if (!Bilddatei_Waehlen)
        return;
    const QString datei = Bilddatei_Waehlen(this, Edit_PfadLogo->text());
    if (!datei.isEmpty())
        Edit_PfadLogo->setText(datei);
}

// The logo row can be used just with the logo template. Disabling it keeps the path text, so
// switching back brings it up again.
void TS_Deckblatt::Vorlage_Umgeschaltet()
{
    const bool logo = ComboBox_Vorlage->currentIndex() == kVorlageMitLogo;
    Label_PfadLogo->setEnabled(logo);
    Edit_PfadLogo->setEnabled(logo);
    Button_PfadLogo->setEnabled(logo);
}

// Hands the page out as its base type, so the caller need not know the class.
TEinstellungsseite *Erzeuge_TS_Deckblatt(TEinstellungskontext &k, QWidget *parent)
{
    return new TS_Deckblatt(k, parent);
}
