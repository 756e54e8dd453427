#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

// Above the pages of an analysis form: the left side, "=", the formula
// (both read-only, coloured) and the user's description.
class TAnalysenkopf : public QWidget
{
    Q_OBJECT
public:
    explicit TAnalysenkopf(QWidget *eltern = nullptr);
    void Zeigen(const QString &linkeSeite, const QString &formel, const QString &beschreibung);

    QLineEdit *edLinkeSeite;
    QPlainTextEdit *MemoFormel;
    QPlainTextEdit *MemoBeschreibung;

signals:
    void Beschreibung_Geaendert(const QString &text);

private:
    bool m_zeigt = false;
};
