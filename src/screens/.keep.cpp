// Keeps the screens library non-empty while its folder has no other source.
