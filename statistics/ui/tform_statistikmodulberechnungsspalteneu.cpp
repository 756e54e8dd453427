/*
 * Collects the abbreviation, formula and number of decimals for a new calculated column. The
 * matrix is const here: the dialog only looks up existing columns and free abbreviations, and the
 * caller reads the result through the getters after OK. Keypad, column list and formula templates
 * all write through Einfuegen into the one formula field. FormShow fills the column list and
 * proposes an abbreviation, and done keeps the dialog open until both texts are present. The
 * formula itself is not evaluated or checked for syntax here.
 */
#include "statistics/ui/tform_statistikmodulberechnungsspalteneu.h"

#include "core/dialogs.h"
#include "core/teingabefeld.h"
#include "platform/text/numberformat.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/ui/tzeichenfilter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Key labels that Taste turns into a call with parentheses. They must match the labels of the
// keypad exactly; a label that is not listed is cut to its first character.
const QStringList kFunktionen = {QStringLiteral("SIN"), QStringLiteral("COS"), QStringLiteral("ATAN"),
                                 QStringLiteral("EXP"), QStringLiteral("LN"),  QStringLiteral("SQRT"),
                                 QStringLiteral("1/")};

void info(const QString &text)
{
    qz::MessageDlg(text, qz::MessageType::Information, qz::DialogButton::Ok);
}

} // namespace

TForm_StatistikmodulBerechnungsspalteNeu::TForm_StatistikmodulBerechnungsspalteNeu(
    QWidget *owner, const TStatistikmodulBerechnungspalten &matrix)
    : TForm_StdDlg(owner)
    , m_matrix(matrix)
{
    setObjectName(QStringLiteral("Form_StatistikmodulBerechnungsspalteNeu"));
    setWindowTitle(QStringLiteral("berechnete Spalte erstellen"));
    setProperty("HelpContext", 10472);
    auto *flaeche = new QWidget(this);
    auto *g = new QGridLayout(flaeche);
    EditKuerzel = new QLineEdit(flaeche);
    EditKuerzel->setObjectName(QStringLiteral("EditKuerzel"));
    EditKuerzel->setMaximumWidth(90);
    EditFormel = new QLineEdit(flaeche);
    EditFormel->setObjectName(QStringLiteral("EditFormel"));
    EditFormel->setMinimumWidth(300);
    new TZeichenfilter(EditFormel, &TZeichenfilter::Formelzeichen);
    g->addWidget(new QLabel(QStringLiteral("Kürzel"), flaeche), 0, 0);
    g->addWidget(EditKuerzel, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("="), flaeche), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Formel"), flaeche), 0, 2);
    g->addWidget(EditFormel, 1, 2, 1, 2);
    seNKMStellen = new QSpinBox(flaeche);
    seNKMStellen->setObjectName(QStringLiteral("seNKMStellen"));
    // The value goes to the caller as it is, so the range here is what limits the decimals to 0 to
    // 20.
    seNKMStellen->setRange(0, 20);
    seNKMStellen->setValue(2);
    g->addWidget(new QLabel(QStringLiteral("Anzahl NKM-Stellen"), flaeche), 2, 2);
    g->addWidget(seNKMStellen, 2, 3);
    cbFeldauswahl = new QComboBox(flaeche);
    cbFeldauswahl->setObjectName(QStringLiteral("cbFeldauswahl"));
    auto *spalteEinfuegen = new QPushButton(QStringLiteral("Spaltenkürzel einfügen"), flaeche);
    spalteEinfuegen->setObjectName(QStringLiteral("btnSpaltenkuerzel"));
    g->addWidget(cbFeldauswahl, 3, 0, 1, 3);
    g->addWidget(spalteEinfuegen, 3, 3);
    cbFormel = new QComboBox(flaeche);
    cbFormel->setObjectName(QStringLiteral("cbFormel"));
    cbFormel->addItems({QStringLiteral("linear [a*X+b]"), QStringLiteral("Polynom 2. Grades [a*X^2+b*X+c]"),
                        QStringLiteral("Polynom 3. Grades [a*X^3+b*X^2+c*X+d]"),
                        QStringLiteral("logarithmisch [a*ln(X)]"), QStringLiteral("exponentiell [a*exp(X)]"),
                        QStringLiteral("potenziell [a*X^b]")});
    auto *formelEinfuegen = new QPushButton(QStringLiteral("Formel einfügen"), flaeche);
    formelEinfuegen->setObjectName(QStringLiteral("btnFormel"));
    g->addWidget(cbFormel, 4, 0, 1, 3);
    g->addWidget(formelEinfuegen, 4, 3);
    // the keypad: digits and operators in four rows, the functions beside
    auto *tasten = new QGridLayout;
    const QStringList feld = {
        QStringLiteral("7"),   QStringLiteral("8"),    QStringLiteral("9"),   QStringLiteral("/"),
        QStringLiteral("("),   QStringLiteral("SIN"),  QStringLiteral("4"),   QStringLiteral("5"),
        QStringLiteral("6"),   QStringLiteral("*"),    QStringLiteral(")"),   QStringLiteral("COS"),
        QStringLiteral("1"),   QStringLiteral("2"),    QStringLiteral("3"),   QStringLiteral("-"),
        QStringLiteral("^"),   QStringLiteral("ATAN"), QStringLiteral("0"),   QString(qz::text::kDecimalSeparator),
        QStringLiteral("1/"),  QStringLiteral("+"),    QStringLiteral("EXP"), QStringLiteral("LN"),
        QStringLiteral("SQRT")};
    for (int i = 0; i < feld.size(); ++i) {
        auto *t = new QPushButton(feld[i], flaeche);
        t->setObjectName(QStringLiteral("Taste_%1").arg(i));
        // Push buttons in a QDialog are auto-default, so Enter in an input field could otherwise
        // press a keypad key.
        t->setAutoDefault(false);
        t->setMinimumWidth(44);
        // Six keys to a row, filled from the left: index 11 (COS) gets row 1, column 5, and index
        // 24 (SQRT) row 4, column 0. Inserting a label into the list shifts every key after it,
        // along with its object name.
        tasten->addWidget(t, i / 6, i % 6);
        connect(t, &QPushButton::clicked, this, [this, t] { Taste(t->text()); });
    }
    g->addLayout(tasten, 5, 0, 1, 4);
    Hauptlayout->insertWidget(0, flaeche, 1);
    connect(spalteEinfuegen, &QPushButton::clicked, this, [this] {
        const int i = cbFeldauswahl->currentIndex();
        // The abbreviation comes from the parallel list, as the entry's text also carries brackets
        // and the description.
        if (i >= 0 && i < m_kuerzel.size())
            Einfuegen(m_kuerzel[i]);
    });
    connect(formelEinfuegen, &QPushButton::clicked, this, [this] {
        const QString t = cbFormel->currentText();
        const int a = int(t.indexOf(QLatin1Char('['))), b = int(t.lastIndexOf(QLatin1Char(']')));
        // Takes what stands between the first "[" and the last "]": in "linear [a*X+b]" these are
        // at 7 and 13, so mid(8, 5) gives "a*X+b". The letters are inserted as they stand, for the
        // user to replace. An entry without brackets inserts nothing.
        if (a >= 0 && b > a)
            Einfuegen(t.mid(a + 1, b - a - 1).trimmed());
    });
    connect(EditKuerzel, &QLineEdit::editingFinished, this,
            &TForm_StatistikmodulBerechnungsspalteNeu::Kuerzel_Verlassen);
}

void TForm_StatistikmodulBerechnungsspalteNeu::FormShow()
{
    TForm_StdDlg::FormShow();
    cbFeldauswahl->clear();
    // Cleared together with the combo box, as both are filled anew on each showing and must stay
    // the same length.
    m_kuerzel.clear();
    for (int j = 0; j < m_matrix.Spaltenanzahl(); ++j) {
        const TStatistikmodulBerechnungspalte &s = *m_matrix.GetSpalte(j);
        // Calculated columns are always offered; other columns need an input field whose value
        // type is at most 2. Skipped columns make combo and matrix indices differ: if column 1 of
        // 0 to 2 is left out, entry 1 is column 2. That is why m_kuerzel is kept.
        if (!s.Berechnet() && (!s.Eingabefeld() || s.Eingabefeld()->Werttyp() > 2))
            continue;
        cbFeldauswahl->addItem(QLatin1Char('[') + s.Kuerzel() + QStringLiteral("] ") + s.Get_Bezeichnung());
        m_kuerzel << s.Kuerzel();
    }
    cbFeldauswahl->setCurrentIndex(m_kuerzel.isEmpty() ? -1 : 0);
    // Only a proposal, which the user may overwrite; when no abbreviation is free, the field keeps
    // its text.
    if (QChar frei; m_matrix.Freies_Kuerzel(frei))
        EditKuerzel->setText(QString(frei));
    EditFormel->setFocus();
}

void TForm_StatistikmodulBerechnungsspalteNeu::Einfuegen(const QString &text)
{
    // QLineEdit::insert replaces a selection, so the keys work at the caret or over the marked
    // part.
    EditFormel->insert(text);
    EditFormel->setFocus();
}

void TForm_StatistikmodulBerechnungsspalteNeu::Taste(const QString &beschriftung)
{
    if (!kFunktionen.contains(beschriftung)) {
        Einfuegen(beschriftung.left(1));
        return;
    }
    // Has to be read before inserting, which deletes the selection. With "X" marked, SIN gives
    // "SIN(X)" and "1/" gives "1/(X)".
    const QString auswahl = EditFormel->selectedText();
    Einfuegen(beschriftung + QLatin1Char('(') + auswahl + QLatin1Char(')'));
    // With nothing marked the text is "SIN()"; one step back puts the caret between the
    // parentheses, ready for the argument.
    if (auswahl.isEmpty())
        EditFormel->cursorBackward(false);
}

// An empty field passes without a message, so that the user can leave it and return; done insists
// on an entry. A duplicate is replaced by a free abbreviation, or by nothing if there is none.
void TForm_StatistikmodulBerechnungsspalteNeu::Kuerzel_Verlassen()
{
    if (Get_Kuerzel().isEmpty() || m_matrix.SpaltenindexVonKuerzel(Get_Kuerzel()) < 0)
        return;
    info(QStringLiteral("Das von Ihnen eingegebene Kürzel wird bereits für eine andere Spalte verwendet!"));
    QChar frei;
    EditKuerzel->setText(m_matrix.Freies_Kuerzel(frei) ? QString(frei) : QString());
}

QString TForm_StatistikmodulBerechnungsspalteNeu::Get_Kuerzel() const
{
    // Lookup and result both use this trimmed upper-case form, so "ab " counts as "AB" although
    // the field goes on showing what was typed.
    return EditKuerzel->text().trimmed().toUpper();
}

QString TForm_StatistikmodulBerechnungsspalteNeu::Get_Formel() const
{
    return EditFormel->text().trimmed();
}

int TForm_StatistikmodulBerechnungsspalteNeu::Get_Nachkommastellen() const
{
    return seNKMStellen->value();
}

void TForm_StatistikmodulBerechnungsspalteNeu::done(int r)
{
    if (r == QDialog::Accepted) {
        // Must come before the test for an empty abbreviation, because it can clear the field when
        // no free one is left.
        Kuerzel_Verlassen();
        if (Get_Kuerzel().isEmpty()) {
            info(QStringLiteral("Sie haben kein Kürzel für die neu anzulegende Spalte angegeben."));
            EditKuerzel->setFocus();
            // Returning without calling the base class keeps the dialog open with its entries;
            // cancelling skips these checks altogether.
            return;
        }
        if (Get_Formel().isEmpty()) {
            info(QStringLiteral("Sie haben keine Formel für die neu anzulegende Spalte angegeben."));
            EditFormel->setFocus();
            return;
        }
    }
    TForm_StdDlg::done(r);
}
