// Keeps the core library non-empty while its folder has no other source.
