#pragma once

// Builds the RetData from the receiver's state: checks, status flags, translation back,
// per-command fix-ups and the split into fields.
void FinishAnswer();
