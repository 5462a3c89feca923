#pragma once

#include "CmLib/ui/forms/ClsForm.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>

namespace orv::test {

// Plays the user of a modal flow: each modal window the flow opens gets the next step, in
// order, once it is active (keys sent to a window before its loop runs are lost) and from the
// event loop. A window no step was left for is recorded and cancelled, and one that a step
// left open for longer than a step may take is cancelled with a failure, so a flow that asks
// more than the test expected fails instead of hanging.
class ModalSteps : public QObject
{
public:
    using Step = std::function<void(TClsForm &window)>;

    ModalSteps() { QApplication::instance()->installEventFilter(this); }
    ~ModalSteps() override { QApplication::instance()->removeEventFilter(this); }

    // A step for a window of class T.
    template <class T>
    ModalSteps &then(std::function<void(T &window)> step)
    {
        m_steps.append([step](TClsForm &window) {
            if (auto *typed = qobject_cast<T *>(&window)) {
                step(*typed);
                return;
            }
            ADD_FAILURE() << "expected " << T::staticMetaObject.className() << ", "
                          << window.metaObject()->className() << " opened";
            window.SetModalResult(mrCancel);
        });
        return *this;
    }

    // The classes of the modal windows, in the order they opened.
    QStringList opened;
    qsizetype pending() const { return m_steps.size(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *form = qobject_cast<TClsForm *>(watched);
        if (!form)
            return false;
        // ShowModal makes the window application-modal before it shows it.
        if (event->type() == QEvent::Show && form->isModal() && !m_opening.contains(form)) {
            m_opening.append(form);
            ++m_showings[form];
            // A window shown again while the platform still holds it as the focus window is
            // not activated anew: Qt is told so.
            QTimer::singleShot(0, form, [this, form] {
                if (form->isActiveWindow())
                    playWhenOpening(form);
                else if (QGuiApplication::focusWindow() == form->windowHandle())
                    QApplication::setActiveWindow(form);
            });
        } else if (event->type() == QEvent::WindowActivate) {
            playWhenOpening(form);
        }
        return false;
    }

private:
    void playWhenOpening(TClsForm *form)
    {
        if (m_opening.removeAll(form) > 0)
            QTimer::singleShot(0, form, [this, form] { play(*form); });
    }

    void play(TClsForm &window)
    {
        opened << QString::fromLatin1(window.metaObject()->className());
        if (m_steps.isEmpty()) {
            window.SetModalResult(mrCancel);
            return;
        }
        m_steps.takeFirst()(window);
        const QPointer<TClsForm> open(&window);
        const int showing = m_showings.value(&window);
        QTimer::singleShot(stepLimitMs, this, [this, open, showing] {
            if (!open || !open->IsModal() || m_showings.value(open.data()) != showing)
                return;
            ADD_FAILURE() << open->metaObject()->className() << " still open after its step";
            open->SetModalResult(mrCancel);
        });
    }

    static constexpr int stepLimitMs = 60000;

    QList<Step> m_steps;
    QList<QPointer<TClsForm>> m_opening;
    QHash<TClsForm *, int> m_showings;
};

// Runs action from the event loop once condition holds (a window busy with a long step, a
// backup, answers when it is done), looking again every few milliseconds.
inline void whenTrue(QObject *context, std::function<bool()> condition, std::function<void()> action)
{
    QTimer::singleShot(5, context, [context, condition, action] {
        if (condition())
            action();
        else
            whenTrue(context, condition, action);
    });
}

} // namespace orv::test
