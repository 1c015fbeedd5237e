// SPDX-License-Identifier: MIT
// A program that needs a library its loader cannot find: it is linked against
// libskeldrum_gone, and not told where that is, so it never gets to run.

int skeldrumGone();

int main()
{
    return skeldrumGone();
}
