// Each button answers a click by marking the page.
for (const button of document.querySelectorAll('button')) {
  button.addEventListener('click', () => { document.body.dataset.answered = button.id; });
}
