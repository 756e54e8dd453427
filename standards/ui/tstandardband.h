#pragma once

#include <QWidget>

class QToolButton;
class QVBoxLayout;

// One collapsible band of the equipment-standard forms: a caption button
// that folds the band's content in and out. The bands of a form stand one
// below the other in a scroll area.
class TStandardband : public QWidget
{
    Q_OBJECT
public:
    explicit TStandardband(QWidget *parent = nullptr);

    // the content shown below the caption while the band is expanded
    QWidget *Inhalt() const { return m_inhalt; }
    void Setze_Caption(const QString &text);
    QString Caption() const;
    void Setze_Captionfarbe(const QColor &farbe);
    bool Ausgeklappt() const;
    void Ausklappen(bool an);

signals:
    void Umgeklappt(bool ausgeklappt);

private:
    QToolButton *m_knopf;
    QWidget *m_inhalt;
};
