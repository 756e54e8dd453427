#include "shell/ui/tmainf.h"

#include <QMdiArea>

TMainF::TMainF(QWidget *parent)
    : QMainWindow(parent)
    , m_mdiArea(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MainF"));
    setWindowTitle(QStringLiteral("Tarnholt-Quendra"));
    setCentralWidget(m_mdiArea);
    resize(1024, 768);
}
