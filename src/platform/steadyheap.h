#pragma once

// Report output allocates and frees large buffers for every page (the PDF writer's page
// streams, images, the page model's pieces). By default the C library hands such blocks
// back to the system at once and every page faults its memory in again, which took about
// a fifth of the time of writing a PDF. Called once at start: large blocks stay in the
// program's heap, for a few megabytes more at the peak.
void keepHeapSteady();
