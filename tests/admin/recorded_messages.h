#pragma once

#include "common/messages.h"

#include <QStringList>

#include <mutex>

/// Messages as they come, each answered with OK, for a test that learns only afterwards which were due.
class RecordedMessages final : public MessagePresenter {
public:
    RecordedMessages() : m_previous(setMessagePresenter(this)) {}
    ~RecordedMessages() override { setMessagePresenter(m_previous); }

    MessageResult show(const Message& message) override
    {
        const std::scoped_lock held(m_lock);
        m_texts << message.instruction + '\n' + message.content;
        return MessageResult::Ok;
    }
    void showDatabaseError(const QString& detail, const QString&) override
    {
        const std::scoped_lock held(m_lock);
        m_texts << detail;
    }

    /// Each an instruction and its content on a line of their own, or a database error's detail.
    QStringList take()
    {
        const std::scoped_lock held(m_lock);
        return std::exchange(m_texts, {});
    }

private:
    MessagePresenter* m_previous;
    std::mutex m_lock;
    QStringList m_texts;
};
