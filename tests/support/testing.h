#pragma once

// GoogleTest, able to print Qt's values, and a presenter for messages.

#include "common/messages.h"

#include <QDate>

#include <gmock/gmock.h>

#include <deque>
#include <mutex>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(QDate date, std::ostream* out)
{
    *out << (date.isValid() ? date.toString(Qt::ISODate).toStdString() : "no date");
}

/// Answers the messages that a test has announced, in order. Any other message fails the test, and so does an
/// announced one that never comes.
class ExpectedMessages final : public MessagePresenter {
public:
    ExpectedMessages() : m_previous(setMessagePresenter(this)) {}
    ~ExpectedMessages() override;

    /// `fragment` is sought in the instruction and the content, or in the detail of a database error.
    void expect(const QString& fragment, MessageResult answer = MessageResult::Ok);
    /// Fails the test when an announced message has not come by now.
    void verify();
    /// Takes back the last announcement, which has not come.
    void withdrawLast();
    const Message& last() const { return m_last; }

    MessageResult show(const Message& message) override;
    void showDatabaseError(const QString& detail, const QString& supportUrl) override;

private:
    MessagePresenter* m_previous;
    std::mutex m_lock;
    std::deque<std::pair<QString, MessageResult>> m_expected;
    Message m_last;
};

/// One member of every row, for comparing lists: `valuesOf(rows, &Row::ID)`.
template <class Rows, class Member>
auto valuesOf(const Rows& rows, Member member)
{
    std::vector<std::decay_t<std::invoke_result_t<Member, decltype(*rows.begin())>>> values;
    values.reserve(rows.size());
    for (const auto& row : rows)
        values.push_back(std::invoke(member, row));
    return values;
}
