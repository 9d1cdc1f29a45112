// Placeholder so the core library exists before any game folder has sources.
