// A worker that makes the browser's number and date formats once, and so
// loads its locale data on a thread of its own: the page's thread then
// finds it loaded, where its first number format would take about 10 ms,
// which a click at that moment would wait for.
new Intl.NumberFormat().formatToParts(1234567.5);
new Intl.DateTimeFormat(undefined, { dateStyle: 'short', timeStyle: 'medium' }).format(0);
close();
