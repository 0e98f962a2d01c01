/*
 * Stands in for the program's message presenter and checks each message against a queue of
 * announcements. `show` takes the front entry when it matches, and `verify` reports what is left.
 * The lock allows messages from other threads.
 */
#include "support/testing.h"

ExpectedMessages::~ExpectedMessages()
{
    verify();
    setMessagePresenter(m_previous);
}

void ExpectedMessages::expect(const QString& fragment, MessageResult answer)
{
    const std::scoped_lock held(m_lock);
    m_expected.emplace_back(fragment, answer);
}

void ExpectedMessages::verify()
{
    const std::scoped_lock held(m_lock);
    for (const auto& [fragment, answer] : m_expected)
        ADD_FAILURE() << "Message not shown: " << fragment.toStdString();
    // Emptied so that the destructor's own `verify` does not report the same messages again.
    m_expected.clear();
}

void ExpectedMessages::withdrawLast()
{
    const std::scoped_lock held(m_lock);
    if (!m_expected.empty())
        m_expected.pop_back();
}

MessageResult ExpectedMessages::show(const Message& message)
{
    const std::scoped_lock held(m_lock);
    m_last = message;
    const QString text = message.instruction + '\n' + message.content;
    // Just the front entry is compared, which enforces the order. A message that does not match
    // leaves the queue as it is.
    if (m_expected.empty() || !text.contains(m_expected.front().first)) {
        ADD_FAILURE() << "Unexpected message: " << text.toStdString();
        return MessageResult::None;
    }
    const MessageResult answer = m_expected.front().second;
    m_expected.pop_front();
    return answer;
}

void ExpectedMessages::showDatabaseError(const QString& detail, const QString& supportUrl)
{
    // Takes no lock here: `show` does, and the mutex is not recursive.
    show({.instruction = "Database error", .content = detail, .link = {{}, supportUrl}});
}
