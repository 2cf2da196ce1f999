// Each button answers a click by marking the page; the page then says it
// takes clicks.
for (const button of document.querySelectorAll('button')) {
  button.addEventListener('click', () => { document.body.dataset.answered = button.id; });
}
document.documentElement.dataset.live = 'true';
