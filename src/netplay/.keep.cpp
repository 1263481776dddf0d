// Keeps the netplay library non-empty while its folder has no other source.
