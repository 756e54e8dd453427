/*
 * Builds a settings page for letterhead data and moves that data between its widgets and
 * Kontext.Standard. Beim_Zeigen locks the expert's fields and calls Laden, which fills the
 * widgets. Pruefen checks the distance field, and Speichern writes the widgets back. Speichern
 * writes every field, the locked ones too, so Laden has to run first or empty widgets would
 * replace the settings. The name also goes to a TS_KopfFussZeilen page in the same window, held
 * back by m_laedt while a load is under way.
 */
#include "shell/settings/ui/ts_briefkopf.h"

#include "core/tstandardeinstellungen.h"
#include "platform/text/numberformat.h"
#include "shell/settings/ui/ts_kopffuss.h"
#include "shell/settings/ui/ts_seitenraender.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The distance as the page keeps it: the cleaned text as a number, false
// when it is none.
bool abstandLesen(const QLineEdit *feld, double &wert)
{
    // Pruefen and Speichern both read the field through here, so they agree on which text counts
    // as a number.
    return qz::text::strToFloat(TS_Seitenraender::Bereinigt(feld->text()), wert);
}

// The object name is the member's name, so the widget can be looked up by it. The parent owns the
// edit.
QLineEdit *neuesEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// Wrapping is off so that one visible row is one line of text, which is how Text_Zeilen maps rows
// to the ten stored values.
QPlainTextEdit *neuesMemo(QWidget *parent, const char *name)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    return m;
}

} // namespace

// Creates all widgets and connections but reads no settings; the values arrive with Laden.
TS_Standardbriefkopf::TS_Standardbriefkopf(TEinstellungskontext &kontext, QWidget *parent)
    : TEinstellungsseite(kontext, QStringLiteral("TS_Standardbriefkopf"), QStringLiteral("Standard&briefkopf"), 801150,
                         parent)
{
    // Two columns over four rows. On the left the committee box spans rows 0 and 1, with name and
    // title in rows 2 and 3. On the right the address is in row 0, the letterhead box spans rows 1
    // and 2, and the sender is in row 3.
    auto *raster = new QGridLayout(this);

    // left column: the committee's name on top, the expert's fields below
    GroupBox_NameGAA = new QGroupBox(QStringLiteral(" Name Gutachterausschuss "), this);
    GroupBox_NameGAA->setObjectName(QStringLiteral("GroupBox_NameGAA"));
    auto *gaa = new QGridLayout(GroupBox_NameGAA);
    Memo_NameGAA = neuesMemo(GroupBox_NameGAA, "Memo_NameGAA");
    gaa->addWidget(Memo_NameGAA, 0, 0, 1, 2);
    gaa->addWidget(new QLabel(QStringLiteral("Position:"), GroupBox_NameGAA), 1, 0);
    ComboBox_NameGAA_Position = new QComboBox(GroupBox_NameGAA);
    ComboBox_NameGAA_Position->setObjectName(QStringLiteral("ComboBox_NameGAA_Position"));
    // The order of the entries is the stored format: Name_GAA_Position holds the index, 0 for the
    // first entry up to 2 for the last. Reordering them would change the meaning of saved
    // settings.
    ComboBox_NameGAA_Position->addItems(
        {QStringLiteral("Links oben"), QStringLiteral("Mitte oben"), QStringLiteral("Rechts oben")});
    gaa->addWidget(ComboBox_NameGAA_Position, 1, 1);
    GroupBox_NameGAA->setVisible(false); // shown when the dialog shows
    raster->addWidget(GroupBox_NameGAA, 0, 0, 2, 1);

    GroupBox_NameSV = new QGroupBox(QStringLiteral(" Name Sachverständiger / Gutachterausschus "), this);
    auto *sv = new QVBoxLayout(GroupBox_NameSV);
    Edit_NameSV = neuesEdit(GroupBox_NameSV, "Edit_NameSV");
    sv->addWidget(Edit_NameSV);
    raster->addWidget(GroupBox_NameSV, 2, 0);
    // textChanged fires for setText as well as for typing, so Laden triggers this too; m_laedt
    // makes Name_Weitergeben return early in that case.
    connect(Edit_NameSV, &QLineEdit::textChanged, this, [this] { Name_Weitergeben(); });

    GroupBox_TitelSV = new QGroupBox(QStringLiteral(" Bezeichnung / Titel des Sachverständigen "), this);
    auto *titel = new QVBoxLayout(GroupBox_TitelSV);
    Memo_TitelSV = neuesMemo(GroupBox_TitelSV, "Memo_TitelSV");
    titel->addWidget(Memo_TitelSV);
    raster->addWidget(GroupBox_TitelSV, 3, 0);

    // right column: address, pre-printed paper, envelope window
    auto *anschrift = new QGroupBox(QStringLiteral(" Anschrift "), this);
    auto *a = new QGridLayout(anschrift);
    a->addWidget(new QLabel(QStringLiteral("Straße, Hausnr.:"), anschrift), 0, 0);
    Edit_Strasse = neuesEdit(anschrift, "Edit_Strasse");
    a->addWidget(Edit_Strasse, 0, 1);
    a->addWidget(new QLabel(QStringLiteral("Postleitzahl, Ort:"), anschrift), 1, 0);
    Edit_Wohnort = neuesEdit(anschrift, "Edit_Wohnort");
    a->addWidget(Edit_Wohnort, 1, 1);
    // Each entry holds the addresses of two member pointers, so the loop can create the edits and
    // store them in the members. The caption in column 0 is itself an editable, saved field and
    // not a fixed label.
    const struct {
        QLineEdit **bez;
        QLineEdit **wert;
        const char *bezName;
        const char *wertName;
    } paare[] = {
        {&Edit_Bez_Telefon, &Edit_Telefon, "Edit_Bez_Telefon", "Edit_Telefon"},
        {&Edit_Bez_Telefax, &Edit_Telefax, "Edit_Bez_Telefax", "Edit_Telefax"},
        {&Edit_Bez_eMail, &Edit_eMail, "Edit_Bez_eMail", "Edit_eMail"},
        {&Edit_Bez_Internet, &Edit_Internet, "Edit_Bez_Internet", "Edit_Internet"},
    };
    // Rows 0 and 1 hold street and town, so the four contact pairs take rows 2 to 5.
    int zeile = 2;
    for (const auto &p : paare) {
        *p.bez = neuesEdit(anschrift, p.bezName);
        (*p.bez)->setMaximumWidth(110);
        *p.wert = neuesEdit(anschrift, p.wertName);
        a->addWidget(*p.bez, zeile, 0);
        a->addWidget(*p.wert, zeile, 1);
        ++zeile;
    }
    raster->addWidget(anschrift, 0, 1);

    auto *briefkopf = new QGroupBox(QStringLiteral(" Briefkopf verwenden "), this);
    auto *b = new QGridLayout(briefkopf);
    CheckBox_Briefkopf = new QCheckBox(QStringLiteral("Vorgedruckter Briefkopf"), briefkopf);
    CheckBox_Briefkopf->setObjectName(QStringLiteral("CheckBox_Briefkopf"));
    b->addWidget(CheckBox_Briefkopf, 0, 0, 1, 2);
    auto *wo = new QLabel(QStringLiteral("Wo auf der Seite befindet sich der Briefkopf?"), briefkopf);
    b->addWidget(wo, 1, 0);
    ComboBox_Briefkopf_Position = new QComboBox(briefkopf);
    ComboBox_Briefkopf_Position->setObjectName(QStringLiteral("ComboBox_Briefkopf_Position"));
    // As with the committee's position, the index is what gets stored, here 0 to 3.
    ComboBox_Briefkopf_Position->addItems(
        {QStringLiteral("Oben"), QStringLiteral("Unten"), QStringLiteral("Links"), QStringLiteral("Rechts")});
    b->addWidget(ComboBox_Briefkopf_Position, 1, 1);
    auto *wieviel = new QLabel(QStringLiteral("Wieviel Abstand (cm) benötigt der Briefkopf?"), briefkopf);
    b->addWidget(wieviel, 2, 0);
    // The edit and both arrow buttons sit in one container, so enabling or disabling the container
    // does the same for all three.
    auto *abstand = new QWidget(briefkopf);
    auto *ab = new QHBoxLayout(abstand);
    ab->setContentsMargins(0, 0, 0, 0);
    ab->setSpacing(0);
    Edit_Abstand = neuesEdit(abstand, "Edit_Abstand");
    // Three characters are enough for one digit, the separator and one decimal, as in 8,0.
    Edit_Abstand->setMaxLength(3);
    Edit_Abstand->setMaximumWidth(40);
    // The helper is told which edit belongs to Briefkopfabstand. The arrow buttons below pass it
    // just that key, and it changes the text of the edit.
    Raender = new TS_Seitenraender(this);
    Raender->Setze_Feld(Seitenrand::Briefkopfabstand, Edit_Abstand);
    ab->addWidget(Edit_Abstand);
    auto *pfeile = new QVBoxLayout;
    pfeile->setSpacing(0);
    Button_Abstand_Auf = new QToolButton(abstand);
    Button_Abstand_Auf->setObjectName(QStringLiteral("Button_Abstand_Auf"));
    Button_Abstand_Auf->setArrowType(Qt::UpArrow);
    Button_Abstand_Auf->setFixedSize(16, 11);
    Button_Abstand_Ab = new QToolButton(abstand);
    Button_Abstand_Ab->setObjectName(QStringLiteral("Button_Abstand_Ab"));
    Button_Abstand_Ab->setArrowType(Qt::DownArrow);
    Button_Abstand_Ab->setFixedSize(16, 11);
    pfeile->addWidget(Button_Abstand_Auf);
    pfeile->addWidget(Button_Abstand_Ab);
    ab->addLayout(pfeile);
    ab->addStretch(1);
    b->addWidget(abstand, 2, 1);
    connect(Button_Abstand_Auf, &QToolButton::clicked, this,
            [this] { Raender->SeitenRaender_Vergroessern(Seitenrand::Briefkopfabstand); });
    connect(Button_Abstand_Ab, &QToolButton::clicked, this,
            [this] { Raender->SeitenRaender_Verkleinern(Seitenrand::Briefkopfabstand); });
    // Marks the widgets that depend on the check box, captions included, so they grey out
    // together. Briefkopf_Umschalten finds them by this property; a new dependent widget needs the
    // mark too, unless it lies inside a marked one.
    for (QWidget *w : std::initializer_list<QWidget *> {wo, ComboBox_Briefkopf_Position, wieviel, abstand})
        w->setProperty("qz_briefkopf", true);
    connect(CheckBox_Briefkopf, &QCheckBox::toggled, this, [this] { Briefkopf_Umschalten(); });
    raster->addWidget(briefkopf, 1, 1, 2, 1);

    auto *empfaenger = new QGroupBox(QStringLiteral(" Empfänger-Info "), this);
    auto *e = new QHBoxLayout(empfaenger);
    CheckBox_Absender = new QCheckBox(QStringLiteral("Absender im Kuvertfenster"), empfaenger);
    CheckBox_Absender->setObjectName(QStringLiteral("CheckBox_Absender"));
    Edit_Absender = neuesEdit(empfaenger, "Edit_Absender");
    e->addWidget(CheckBox_Absender);
    e->addWidget(Edit_Absender, 1);
    connect(CheckBox_Absender, &QCheckBox::toggled, Edit_Absender, &QWidget::setEnabled);
    raster->addWidget(empfaenger, 3, 1);

    // Spare height goes to row 3, which lets the title memo grow while the rows above keep their
    // size.
    raster->setRowStretch(3, 1);
    // The check boxes start unticked and toggled fires on a change, so the matching locked state
    // is set by hand here and in the next line.
    Briefkopf_Umschalten();
    Edit_Absender->setEnabled(false);
}

// Ten values give nine line breaks, even when all are empty, so each value keeps its row and
// Text_Zeilen reads it back to the same index.
QString TS_Standardbriefkopf::Zeilen_Text(const std::array<QString, 10> &zeilen)
{
    QStringList l;
    for (const QString &z : zeilen)
        l << z;
    return l.join(QLatin1Char('\n'));
}

// Blank rows are kept, because split does not skip empty parts. The text "A", blank, "B" gives
// index 0 "A", index 1 empty and index 2 "B", and indexes 3 to 9 stay empty. An empty memo gives
// ten empty values.
std::array<QString, 10> TS_Standardbriefkopf::Text_Zeilen(const QString &text)
{
    std::array<QString, 10> zeilen;
    const QStringList l = text.split(QLatin1Char('\n'));
    for (int i = 0; i < 10 && i < l.size(); ++i)
        zeilen[static_cast<size_t>(i)] = l[i].left(TStandardeinstellungen::kMaxZeilenlaenge);
    return zeilen;
}

// The two locked fields can still be filled from code, so Laden works on them after they are
// disabled.
void TS_Standardbriefkopf::Beim_Zeigen()
{
    Edit_NameSV->setEnabled(false);
    Memo_TitelSV->setEnabled(false);
    GroupBox_NameGAA->setVisible(true);
    Laden();
}

void TS_Standardbriefkopf::Laden()
{
    // Without settings the widgets keep what they show; Speichern has the same guard.
    const TStandardeinstellungen *s = Kontext.Standard;
    if (!s)
        return;
    // Holds back Name_Weitergeben while the fields are being filled. The flag must be cleared
    // before the call at the end, which would otherwise return without passing the name on.
    m_laedt = true;
    Edit_NameSV->setText(s->Name_Sachverstaendiger);
    Memo_TitelSV->setPlainText(Zeilen_Text(s->Titel_Sachverstaendiger));
    Memo_NameGAA->setPlainText(Zeilen_Text(s->Name_GAA));
    // The list has three entries, so 0 to 2 are selected as stored. A value such as 3 or -1 gives
    // index -1, an empty selection, and Speichern then stores -1.
    ComboBox_NameGAA_Position->setCurrentIndex(
        s->Name_GAA_Position >= 0 && s->Name_GAA_Position < ComboBox_NameGAA_Position->count() ? s->Name_GAA_Position
                                                                                               : -1);
    Edit_Strasse->setText(s->Anschrift.Strasse);
    Edit_Wohnort->setText(s->Anschrift.Wohnort);
    Edit_Bez_Telefon->setText(s->Anschrift.Bez_Telefon);
    Edit_Telefon->setText(s->Anschrift.Telefon);
    Edit_Bez_Telefax->setText(s->Anschrift.Bez_Telefax);
    Edit_Telefax->setText(s->Anschrift.Telefax);
    Edit_Bez_eMail->setText(s->Anschrift.Bez_eMail);
    Edit_eMail->setText(s->Anschrift.eMail);
    Edit_Bez_Internet->setText(s->Anschrift.Bez_Internet);
    Edit_Internet->setText(s->Anschrift.Internet);
    CheckBox_Briefkopf->setChecked(s->Briefkopf_verwenden.Ja);
    ComboBox_Briefkopf_Position->setCurrentIndex(
        s->Briefkopf_verwenden.Position >= 0 && s->Briefkopf_verwenden.Position < ComboBox_Briefkopf_Position->count()
            ? s->Briefkopf_verwenden.Position
            : -1);
    Edit_Abstand->setText(s->Briefkopf_verwenden.Abstand);
    CheckBox_Absender->setChecked(s->Briefkopf_AbsenderKuvertfenster.Ja);
    Edit_Absender->setText(s->Briefkopf_AbsenderKuvertfenster.Text);
    // setChecked emits toggled when the state changes, so loading the same state again runs no
    // handler. The enabled states are therefore set directly here and in the next call.
    Edit_Absender->setEnabled(CheckBox_Absender->isChecked());
    Briefkopf_Umschalten();
    m_laedt = false;
    Name_Weitergeben();
}

// Returns true when the page may be saved. On failure it sets the message and the field it
// concerns; on success both outputs stay untouched.
bool TS_Standardbriefkopf::Pruefen(QString &meldung, QWidget *&feld)
{
    // a locked distance is kept as it was read
    if (!Edit_Abstand->isEnabled())
        return true;
    TS_Seitenraender::Werte werte;
    // Bereichsmeldung takes a full set of values, so the entries this page has no field for get
    // the minimum.
    werte.fill(TS_Seitenraender::kMinimum);
    // A reference into the array, so reading the field or setting -1 changes the set that is
    // checked below.
    double &abstand = werte[static_cast<size_t>(Seitenrand::Briefkopfabstand)];
    // Text that is no number becomes -1, which lies below the smallest distance of 0,5 cm, so it
    // is handled like a number outside the range.
    if (!abstandLesen(Edit_Abstand, abstand))
        abstand = -1;
    const QString m = TS_Seitenraender::Bereichsmeldung(Seitenrand::Briefkopfabstand, werte);
    if (m.isEmpty())
        return true;
    meldung = m;
    feld = Edit_Abstand;
    return false;
}

// Mirrors Laden field by field; a field added to one needs its counterpart in the other.
// Text_Zeilen applies the limits on line count and length here, not while the user types.
void TS_Standardbriefkopf::Speichern()
{
    TStandardeinstellungen *s = Kontext.Standard;
    if (!s)
        return;
    s->Name_Sachverstaendiger = Edit_NameSV->text();
    s->Titel_Sachverstaendiger = Text_Zeilen(Memo_TitelSV->toPlainText());
    s->Name_GAA = Text_Zeilen(Memo_NameGAA->toPlainText());
    s->Name_GAA_Position = ComboBox_NameGAA_Position->currentIndex();
    s->Anschrift.Strasse = Edit_Strasse->text();
    s->Anschrift.Wohnort = Edit_Wohnort->text();
    s->Anschrift.Bez_Telefon = Edit_Bez_Telefon->text();
    s->Anschrift.Telefon = Edit_Telefon->text();
    s->Anschrift.Bez_Telefax = Edit_Bez_Telefax->text();
    s->Anschrift.Telefax = Edit_Telefax->text();
    s->Anschrift.Bez_eMail = Edit_Bez_eMail->text();
    s->Anschrift.eMail = Edit_eMail->text();
    s->Anschrift.Bez_Internet = Edit_Bez_Internet->text();
    s->Anschrift.Internet = Edit_Internet->text();
    s->Briefkopf_verwenden.Ja = CheckBox_Briefkopf->isChecked();
    s->Briefkopf_verwenden.Position = ComboBox_Briefkopf_Position->currentIndex();
    double wert = 0;
    // An enabled field with a readable number is stored in the form TS_Seitenraender::Text gives
    // it. A locked or unreadable field is stored as its plain text.
    s->Briefkopf_verwenden.Abstand = Edit_Abstand->isEnabled() && abstandLesen(Edit_Abstand, wert)
                                         ? TS_Seitenraender::Text(wert)
                                         : Edit_Abstand->text();
    s->Briefkopf_AbsenderKuvertfenster.Ja = CheckBox_Absender->isChecked();
    // The sender text is stored even when its box is unticked, so it is still there when the box
    // is ticked again.
    s->Briefkopf_AbsenderKuvertfenster.Text = Edit_Absender->text();
}

// The search covers all nested children. A widget without the mark returns an invalid property,
// which reads as false, and is skipped. Disabling the distance's container also makes Edit_Abstand
// report itself as disabled, and Pruefen and Speichern rely on that to recognise a locked
// distance.
void TS_Standardbriefkopf::Briefkopf_Umschalten()
{
    const bool an = CheckBox_Briefkopf->isChecked();
    for (QWidget *w : findChildren<QWidget *>())
        if (w->property("qz_briefkopf").toBool())
            w->setEnabled(an);
}

void TS_Standardbriefkopf::Name_Weitergeben()
{
    if (m_laedt)
        return;
    // Looks for the other page in the whole top-level window, since it is no child of this one. If
    // there is none, nothing happens.
    if (QWidget *fenster = window())
        if (auto *kopffuss = fenster->findChild<TS_KopfFussZeilen *>())
            kopffuss->Setze_Name(Edit_NameSV->text());
}

// Lets the caller create the page while knowing just the base type.
TEinstellungsseite *Erzeuge_TS_Standardbriefkopf(TEinstellungskontext &k, QWidget *parent)
{
    return new TS_Standardbriefkopf(k, parent);
}
