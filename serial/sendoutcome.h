// SPDX-License-Identifier: MIT

#pragma once

// What became of a frame put on the line: whether it went out, and if not,
// why. The line says Sent, PortLost or NotTaken; the batch it joins says
// whether a number that went out was Repeated.
enum class SendOutcome {
    Sent,     // the system took every byte
    Repeated, // sent, and already sent in this batch
    PortLost, // the device went away; the line is closed now
    NotTaken, // not open, or the bytes were not taken in time
};

constexpr bool wentOut(SendOutcome outcome)
{
    return outcome == SendOutcome::Sent || outcome == SendOutcome::Repeated;
}
