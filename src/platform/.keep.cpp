// Keeps the platform library non-empty while its folder has no other source.
