// Keeps the addons library non-empty while its folder has no other source.
