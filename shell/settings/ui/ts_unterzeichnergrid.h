#pragma once

#include <QLabel>
#include <QTableWidget>

class TStandardeinstellungen;

// The two-column list of the signer and staff pages of the settings
// dialog: a header row above free-text cells, and the editing keys the
// pages' hints name. The modifier set of a key must match exactly:
//   Enter            next column; from the last column to column 0 of the
//                    next row, a new row being added after the last one
//   Shift+Enter      previous column; from column 0 to the last column of
//                    the previous row, never above the first row
//   Alt+Page Down/Up swaps the row with the next / previous one and
//                    follows it (nothing at the end)
//   Ctrl+Delete      empties the row after the question
//   Ctrl+Insert      inserts an empty row at the current one
//   Left, Right      switch the cell editor on
// The keys work while a cell is being edited as well (the cell's text is
// kept first), except Left and Right, which then move the text cursor.
class TS_UnterzeichnerGrid : public QTableWidget
{
    Q_OBJECT
public:
    TS_UnterzeichnerGrid(const QStringList &titel, const QList<int> &breiten, QWidget *parent = nullptr);

    // Exactly one row per entry of the parallel lists (the shorter one
    // read as empty texts).
    void Setze_Zeilen(const QStringList &spalte0, const QStringList &spalte1);
    // `anzahl` empty rows.
    void Leere_Zeilen(int anzahl);
    // Empty rows of a new list.
    static constexpr int kLeereZeilen = 18;
    QString Zelle(int zeile, int spalte) const;
    void Setze_Zelle(int zeile, int spalte, const QString &text);

    // Carries out one of the keys above on the current cell; false when
    // it is not one of them.
    bool Taste(int key, Qt::KeyboardModifiers modifiers);
    // The focus on column 0 of the first row.
    void Anfang_Fokussieren();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Zeilen_Tauschen(int a, int b);
};

// A yellow hint box of the list pages, in the hint colours of the standard
// settings.
class TS_Hinweistext : public QLabel
{
    Q_OBJECT
public:
    explicit TS_Hinweistext(const QString &text, QWidget *parent = nullptr);
    // Null: the default hint colours.
    void Einfaerben(const TStandardeinstellungen *standard);
};
