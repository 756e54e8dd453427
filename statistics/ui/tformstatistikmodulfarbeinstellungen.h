#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

class QFrame;
class QPushButton;

// "Einstellungen" of the class building: the start and the end colour of
// the class gradient, stored in the module settings on OK.
class TFormStatistikmodulFarbeinstellungen : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TFormStatistikmodulFarbeinstellungen(QWidget *owner = nullptr);

    QFrame *ShapeStart;
    QFrame *ShapeEnde;
    QPushButton *ButtonStart; // "Star&tfarbe..."
    QPushButton *ButtonEnde; // "En&dfarbe..."

    qint32 Startfarbe() const { return m_start; }
    qint32 Endfarbe() const { return m_ende; }
    void Setze_Farben(qint32 start, qint32 ende);

    void FormShow() override;
    void done(int r) override;

private:
    void Waehlen(bool start);

    qint32 m_start = 0;
    qint32 m_ende = 0;
};
