/*
 * Keeps a running count of the open groups in one pass over the bytes.
 */
#include "support/rtf.h"

int groupDepthChange(QByteArrayView rtf)
{
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        // A backslash takes the next byte with it: `{\{a}` counts one opening and one closing, and
        // gives 0.
        if (rtf[i] == '\\')
            ++i;
        else
            depth += (rtf[i] == '{') - (rtf[i] == '}');
        if (depth < 0)
            return -1;
    }
    return depth;
}
