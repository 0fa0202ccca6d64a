#pragma once

// The tour: logs in to the demo account, visits the main screens and saves a picture of each
// into a folder, so anyone can look at what an operator sees. Ends the program with 0 when
// every picture was saved, else with 1 and a message saying which step failed.

#include <QDir>
#include <QElapsedTimer>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class ClientScreens;
class QQuickWindow;
class LoginScreen;
class StatusScreen;

class Tour : public QObject
{
    Q_OBJECT

public:
    // A step waits until `ready` holds (or fails after a while), then lets the screen settle
    // and saves `picture` (when named) of the window whose title `window` returns; with
    // `withDialog`, the dialog on show is drawn over that window where a display shows it.
    struct Step
    {
        QString name;
        std::function<void()> act;
        std::function<bool()> ready;
        QString picture;
        std::function<QString()> window;
        bool withDialog = false;
    };

    // Each picture of the program's window is taken at two sizes: that of the screens the
    // client was laid out for, into `folder`, and that of a desktop window, into the folder
    // "1280x800" inside it. Other windows (the about box) keep their own size.
    static constexpr QSize NarrowSize{480, 800};
    static constexpr QSize WideSize{1280, 800};
    static QString wideFolderName() { return QStringLiteral("1280x800"); }

    Tour(const QString &folder, QObject *parent = nullptr);
    void addStep(Step step) { m_steps.push_back(std::move(step)); }
    void start();

    // The shown window whose title is `title`, or null.
    static QQuickWindow *windowTitled(const QString &title);
    // The dialog window on show (a message, an input query or a question), or null.
    static QQuickWindow *dialogOnShow();

signals:
    void finished(int exitCode);

private:
    void tick();
    bool save(const Step &step, const QDir &folder);
    // After the picture at the first size: whether the picture at the other size is taken
    // too, with the window back at the first size afterwards. False while it waits.
    bool savedAtWideSize(const Step &step);
    void fail(const QString &message);

    QDir m_folder;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    bool m_acted = false;
    int m_settle = 0;
    // Where the step's pictures are: none taken yet, the first saved and the window made
    // wide, the wide one saved and the window made narrow again.
    enum class Sizes { None, Wide, Narrowing } m_sizes = Sizes::None;
    QElapsedTimer m_waiting;
    QTimer m_timer;
};

// An account of the service the tour signs in to after the demo, for the screens the demo
// account may not open.
struct TourAccount
{
    QString username;
    QString password;
};

// The steps of the product's tour: the login and status screens in the demo account, then,
// with an account given, the alarm settings in that account, where the tour makes two rules,
// then the settings, sites and users screens, and the import and removal of addresses.
void AddProductTour(Tour &tour, ClientScreens &screens, const TourAccount &account);
