#pragma once
// The key wait behind the pause screen.

// Waits for the answer to the pause question. After 200 ms (and once the Esc that opened the
// screen is up) it polls until Esc, N, Enter or a digit 1..4 is down. Enter or a digit (also
// together with Esc or N) sets `BeendenGewaehlt` := 1 and returns at once; Esc or N returns
// after 200 ms more, once the key is up again, so a held key does not reopen the screen.
// A request to close the window counts as Enter.
void WarteAufPausentaste();
