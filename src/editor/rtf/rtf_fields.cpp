/*
 * Tracks the one field whose result is being read, while the list of fields belongs to the caller.
 * Instruction, words and result go to the last field added, and only while no result is open.
 */
#include "editor/rtf/rtf_fields.h"

namespace rtf {

int FieldReader::begin()
{
    m_fields.push_back(Field());
    // Stays false until beginResult() sets it, which is what endField() asks about.
    m_fields.back().result = false;
    return static_cast<int>(m_fields.size() - 1);
}

void FieldReader::instruction(const QByteArray& group)
{
    if (m_open < 0 && !m_fields.isEmpty() && m_fields.back().instruction.isEmpty())
        m_fields.back().instruction = group;
}

void FieldReader::word(const QByteArray& kept)
{
    if (m_open < 0 && !m_fields.isEmpty())
        m_fields.back().words += kept;
}

int FieldReader::beginResult()
{
    if (m_fields.isEmpty() || m_open >= 0)
        return -1;
    m_open = static_cast<int>(m_fields.size() - 1);
    m_fields.back().result = true;
    m_runs = 0;
    return m_open;
}

void FieldReader::added(int field)
{
    if (field >= 0 && field == m_open)
        ++m_runs;
}

bool FieldReader::endField(int field)
{
    return field >= 0 && field < m_fields.size() && !m_fields[field].result;
}

} // namespace rtf
