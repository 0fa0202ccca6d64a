#include "ui/screenstack.h"

#include "ui/screencontroller.h"

ScreenStack::ScreenStack(QObject *parent)
    : QObject(parent)
{}

void ScreenStack::add(ScreenController &screen)
{
    connect(&screen, &ScreenController::shownChanged, this,
            [this, s = &screen] { screenShownOrHidden(s); });
    connect(&screen, &QObject::destroyed, this, [this, s = &screen] {
        if (m_pages.removeAll(s) > 0)
            emit pagesChanged();
    });
    if (screen.isShown())
        screenShownOrHidden(&screen);
}

QQmlListProperty<ScreenController> ScreenStack::pages()
{
    using Pages = QQmlListProperty<ScreenController>;
    return Pages(
        this, &m_pages,
        [](Pages *list) { return static_cast<QList<ScreenController *> *>(list->data)->size(); },
        [](Pages *list, qsizetype index) {
            return static_cast<QList<ScreenController *> *>(list->data)->at(index);
        });
}

void ScreenStack::closeWindow()
{
    emit quitRequested();
}

void ScreenStack::screenShownOrHidden(ScreenController *screen)
{
    ScreenController *before = top();
    m_pages.removeAll(screen);
    if (screen->isShown())
        m_pages.append(screen);
    emit pagesChanged();
    // A page on top again is active again, as a window that gets the keyboard back: its texts
    // follow a language chosen meanwhile. A page just shown was made active by its showing.
    ScreenController *now = top();
    if (now && now != before && now != screen)
        now->pageActivated();
}
